// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// Transparent label that reports presses, clicks and double-clicks.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);

signals:
    // Any button. A double-click emits doubleClicked() and then mouseDown().
    void mouseDown(QMouseEvent* event);
    void doubleClicked();
    // The left button pressed and released inside the label, like a link.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool m_leftPressed = false;
};
