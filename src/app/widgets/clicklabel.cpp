// SPDX-License-Identifier: MIT
#include "widgets/clicklabel.h"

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
    m_leftPressed = event->button() == Qt::LeftButton;
    emit mouseDown(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const bool click = m_leftPressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_leftPressed = false;
    if (click)
        emit clicked();
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    m_leftPressed = false;
    // Only the left button double-clicks; a quick second press of another
    // button is just a press.
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    emit mouseDown(event);
}
