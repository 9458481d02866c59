// SPDX-License-Identifier: MIT
// The up-down control that sets the calculation step.
#pragma once

#include <QTimer>
#include <QWidget>

// Two stacked arrow buttons that step an integer position within a range.
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    int minimum() const { return m_minimum; }
    // Also clamps the position into the new range.
    void setMinimum(int value);
    int maximum() const { return m_maximum; }
    void setMaximum(int value);

    int position() const { return m_position; }
    // Clamps; emits nothing.
    void setPosition(int value);
    // A move made by the user (arrows, keys, a screen reader): clamps, and
    // emits clicked() when the position changed.
    void userSetPosition(int value);

    QSize sizeHint() const override { return {12, 41}; }

signals:
    // The user moved the position; a step at a limit changes nothing and emits nothing.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum class Half { None, Up, Down };

    Half halfAt(const QPoint& pos) const;
    QRect halfRect(Half half) const;
    void paintHalf(QPainter& painter, Half half) const;
    void userStep(int delta);
    void repeatStep();
    void release();

    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
    Half m_pressed = Half::None;
    bool m_pressedInside = false;
    QTimer m_repeat;
};
