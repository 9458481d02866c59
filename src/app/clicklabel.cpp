// SPDX-License-Identifier: MIT
#include "clicklabel.h"

#include <QMouseEvent>

ClickLabel::ClickLabel(QWidget* parent)
    : QLabel(parent)
{
}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    // Accepted so the press does not reach the widget behind as well.
    event->accept();
    emit mouseDown(event);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    emit doubleClicked();
    emit mouseDown(event);
}
