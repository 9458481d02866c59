// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// Transparent label that reports presses and double-clicks.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);

signals:
    // Any button. A double-click emits doubleClicked() and then mouseDown().
    void mouseDown(QMouseEvent* event);
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
