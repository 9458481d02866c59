// SPDX-License-Identifier: MIT
#include "widgets/speedbutton.h"

#include <algorithm>

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor kHighlight(255, 255, 255);
const QColor kShadow(128, 128, 128);

void drawFrame(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    painter.setPen(topLeft);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}
} // namespace

SpeedButton::SpeedButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void SpeedButton::setTextColor(const QColor& color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    update();
}

void SpeedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    if (isDown())
        drawFrame(painter, r, kShadow, kHighlight);
    else if (isEnabled() && hovered())
        drawFrame(painter, r, kHighlight, kShadow);

    if (showsKeyboardFocus(this)) {
        QPen dotted(m_textColor, 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.drawRect(r.adjusted(3, 3, -3, -3));
    }

    if (text().isEmpty())
        return;
    painter.setFont(fittedFont());
    const QRect textRect = isDown() ? rect().translated(1, 1) : rect();
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    if (isEnabled()) {
        painter.setPen(m_textColor);
        painter.drawText(textRect, flags, text());
    } else {
        painter.setPen(kHighlight);
        painter.drawText(textRect.translated(1, 1), flags, text());
        painter.setPen(kShadow);
        painter.drawText(textRect, flags, text());
    }
}

// The stand-ins for the original faces run wider: a caption that would be
// cut off is narrowed, and made smaller only past what narrowing can do.
QFont SpeedButton::fittedFont() const
{
    QFont font = this->font();
    const int room = width() - 4;
    const int needed = QFontMetrics(font).horizontalAdvance(text());
    if (needed <= room || needed <= 0)
        return font;
    constexpr int kNarrowest = 80;
    const int stretch = 100 * room / needed;
    font.setStretch(std::max(stretch, kNarrowest));
    if (stretch < kNarrowest && font.pixelSize() > 0)
        font.setPixelSize(std::max(8, font.pixelSize() * stretch / kNarrowest));
    return font;
}

void SpeedButton::mousePressEvent(QMouseEvent* event)
{
    emit mouseDown(event->button());
    QAbstractButton::mousePressEvent(event);
    // Other buttons are ignored by the base class and would reach the widget behind.
    event->accept();
}

void SpeedButton::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseUp(event->button());
    QAbstractButton::mouseReleaseEvent(event);
    event->accept();
}

// Enter presses a focused button, as in a dialog.
void SpeedButton::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

bool showsKeyboardFocus(const QWidget* widget)
{
    // Qt marks the window when focus moves by Tab and clears it at a mouse
    // press, so mouse users never see the frame.
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

// Whether the pointer is over the button, as far as the program saw it move
// there. A window shown again takes the pointer to be where it was last seen,
// which on Wayland (and through Xwayland) is where it left the window, often
// over the exit button that sent the window away: the frame then waits for
// the pointer to move over the button.
bool SpeedButton::hovered() const
{
    return m_pointerMoved && underMouse();
}

void SpeedButton::showEvent(QShowEvent* event)
{
    m_pointerMoved = false;
    QAbstractButton::showEvent(event);
}

void SpeedButton::hideEvent(QHideEvent* event)
{
    m_pointerMoved = false;
    QAbstractButton::hideEvent(event);
}

bool SpeedButton::event(QEvent* event)
{
    if (event->type() == QEvent::HoverMove && !m_pointerMoved) {
        m_pointerMoved = true;
        update();
    }
    return QAbstractButton::event(event);
}

void SpeedButton::changeEvent(QEvent* event)
{
    // Qt lets a disabled child swallow presses; the window-drag and picture
    // handlers below the button expect to get them instead.
    if (event->type() == QEvent::EnabledChange)
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
    QAbstractButton::changeEvent(event);
}
