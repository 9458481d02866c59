// SPDX-License-Identifier: MIT
// The flat caption-only buttons of the main window.
#pragma once

#include <QAbstractButton>
#include <QColor>

// Flat, transparent button that paints only its caption, with a thin frame
// on hover and a sunken one while pressed. A dotted frame shows the focus
// while it came from the keyboard.
// True when a widget has the focus and it came from the keyboard.
bool showsKeyboardFocus(const QWidget* widget);

class SpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget* parent = nullptr);

    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);

signals:
    // Every press and release of any mouse button while enabled. A disabled
    // button is transparent to the mouse: a press reaches the widget behind it.
    void mouseDown(Qt::MouseButton button);
    void mouseUp(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QFont fittedFont() const;
    bool hovered() const;

    QColor m_textColor = Qt::black;
    // The pointer moved over the button since its window was last shown.
    bool m_pointerMoved = false;
};
