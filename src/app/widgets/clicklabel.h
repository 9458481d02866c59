// SPDX-License-Identifier: MIT
// A label that reports clicks, double-clicks and presses.
#pragma once

#include <QLabel>

// Transparent label that reports presses, clicks, double-clicks and changes
// of its text or font.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);

    // Hides QLabel::setText so that the program's writes announce themselves;
    // a write through a QLabel pointer does not.
    void setText(const QString& text);

signals:
    // Any button. A left double-click emits doubleClicked() and then
    // mouseDown(); of another button, only mouseDown().
    void mouseDown(QMouseEvent* event);
    void doubleClicked();
    // The left button pressed and released inside the label, like a link.
    void clicked();
    void textChanged();
    void fontChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool m_leftPressed = false;
};
