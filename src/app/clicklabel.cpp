// SPDX-License-Identifier: MIT
#include "clicklabel.h"

#include <QEvent>
#include <QMouseEvent>

ClickLabel::ClickLabel(QWidget* parent)
    : QLabel(parent)
{
}

void ClickLabel::setText(const QString& text)
{
    if (text == this->text())
        return;
    QLabel::setText(text);
    emit textChanged();
}

void ClickLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        emit fontChanged();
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
