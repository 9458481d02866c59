// SPDX-License-Identifier: MIT
// The progress gauge with its percentage in the middle.
#pragma once

#include <QColor>
#include <QWidget>

// Percentage bar, 0..100, with its value as text in inverted colours.
class CGauge : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Horizontal, Vertical };
    enum class Border { None, Single };

    explicit CGauge(QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);

    int progress() const { return m_progress; }
    // Stores the value clamped to 0..100.
    void setProgress(int value);

    bool showText() const { return m_showText; }
    void setShowText(bool on);

    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor& color);

    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor& color);

    Border border() const { return m_border; }
    void setBorder(Border border);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect innerRect() const;
    QRect fillRect() const;

    Kind m_kind = Kind::Horizontal;
    Border m_border = Border::None;
    int m_progress = 0;
    bool m_showText = true;
    QColor m_foreColor = Qt::black;
    QColor m_backColor = Qt::white;
};
