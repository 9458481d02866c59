// SPDX-License-Identifier: MIT
#include "widgets/updown.h"

#include "widgets/speedbutton.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace {
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 50;
} // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent)
{
    // StrongFocus lets both Tab and a click give the control focus, which keyPressEvent needs for
    // the arrow keys.
    setFocusPolicy(Qt::StrongFocus);
    // The timer repeats. mousePressEvent starts it with the long delay, and repeatStep shortens
    // the interval after the first tick.
    m_repeat.setSingleShot(false);
    connect(&m_repeat, &QTimer::timeout, this, &UpDown::repeatStep);
}

// Raising the minimum above the maximum pulls the maximum up with it. With range 0–100,
// setMinimum(150) gives range 150–150 and the position 150.
void UpDown::setMinimum(int value)
{
    m_minimum = value;
    m_maximum = std::max(m_maximum, m_minimum);
    setPosition(m_position);
}

// This mirrors setMinimum: a maximum below the minimum drags the minimum down, and then the
// position is clamped again.
void UpDown::setMaximum(int value)
{
    m_maximum = value;
    m_minimum = std::min(m_minimum, m_maximum);
    setPosition(m_position);
}

void UpDown::setPosition(int value)
{
    // std::clamp needs minimum <= maximum, which both range setters keep.
    m_position = std::clamp(value, m_minimum, m_maximum);
}

UpDown::Half UpDown::halfAt(const QPoint& pos) const
{
    if (!rect().contains(pos))
        return Half::None;
    // The split is at height/2. At the hinted height of 41, rows 0–19 are Up and rows 20–40 are
    // Down, the same rows halfRect gives each half.
    return pos.y() < height() / 2 ? Half::Up : Half::Down;
}

QRect UpDown::halfRect(Half half) const
{
    const int top = height() / 2;
    return half == Half::Up ? QRect(0, 0, width(), top) : QRect(0, top, width(), height() - top);
}

void UpDown::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintHalf(painter, Half::Up);
    paintHalf(painter, Half::Down);
    // The dotted outline is shrunk by one pixel on the right and bottom so that its 1-pixel pen
    // stays inside the widget.
    if (showsKeyboardFocus(this)) {
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void UpDown::paintHalf(QPainter& painter, Half half) const
{
    const QRect r = halfRect(half);
    // A half looks pressed only while the pointer is still over the half that was pressed.
    const bool sunken = m_pressed == half && m_pressedInside;
    const QPalette& pal = palette();
    painter.fillRect(r, pal.color(QPalette::Button));

    const QColor light = pal.color(QPalette::Light);
    const QColor dark = pal.color(QPalette::Dark);
    // A raised half has light top and left edges and dark bottom and right edges; a sunken half
    // swaps the two colours.
    painter.setPen(sunken ? dark : light);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(sunken ? light : dark);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());

    // A 5-pixel-wide triangle; pressed, it sits one pixel lower and to the right like a button face.
    const int shift = sunken ? 1 : 0;
    // For a 12×20 half, cx = 0 + 11/2 = 5 and cy = 9. The Up arrow then has its base at y 10 from
    // x 3 to 7 and its tip at (5, 8).
    const int cx = r.left() + (r.width() - 1) / 2 + shift;
    const int cy = r.top() + (r.height() - 1) / 2 + shift;
    QPolygon arrow;
    if (half == Half::Up)
        arrow << QPoint(cx - 2, cy + 1) << QPoint(cx + 2, cy + 1) << QPoint(cx, cy - 1);
    else
        arrow << QPoint(cx - 2, cy - 1) << QPoint(cx + 2, cy - 1) << QPoint(cx, cy + 1);
    auto drawArrow = [&painter, &arrow](const QColor& color, int offset) {
        painter.setPen(color);
        painter.setBrush(color);
        painter.drawPolygon(arrow.translated(offset, offset));
    };
    // A disabled arrow is drawn twice: a light copy one pixel down and to the right, then a dark
    // copy on top, for an etched look.
    if (isEnabled()) {
        drawArrow(pal.color(QPalette::ButtonText), 0);
    } else {
        drawArrow(light, 1);
        drawArrow(dark, 0);
    }
}

void UpDown::userStep(int delta)
{
    userSetPosition(m_position + delta);
}

void UpDown::userSetPosition(int value)
{
    const int before = m_position;
    setPosition(value);
    // A step at a limit leaves the position unchanged, so no accessibility event and no clicked()
    // follow. For example, pressing Up at the maximum does nothing.
    if (m_position == before)
        return;
    QAccessibleValueChangeEvent changed(this, m_position);
    QAccessible::updateAccessibility(&changed);
    emit clicked();
}

void UpDown::repeatStep()
{
    // The first timeout comes after kRepeatDelayMs. Changing the interval here makes every later
    // tick 50 ms apart.
    m_repeat.setInterval(kRepeatIntervalMs);
    // While the pointer is dragged off the pressed half, the timer keeps running but stepping
    // pauses. Stepping resumes when the pointer returns.
    if (m_pressedInside)
        userStep(m_pressed == Half::Up ? 1 : -1);
}

void UpDown::mousePressEvent(QMouseEvent* event)
{
    // Other buttons, and any press while a half is already held, are swallowed so that they cannot
    // restart the press.
    if (event->button() != Qt::LeftButton || m_pressed != Half::None) {
        event->accept();
        return;
    }
    const Half half = halfAt(event->position().toPoint());
    if (half == Half::None)
        return;
    m_pressed = half;
    m_pressedInside = true;
    update();
    // The press steps once at once; repeating starts only after the delay.
    userStep(half == Half::Up ? 1 : -1);
    m_repeat.start(kRepeatDelayMs);
}

void UpDown::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed == Half::None)
        return;
    const bool inside = halfAt(event->position().toPoint()) == m_pressed;
    if (inside != m_pressedInside) {
        m_pressedInside = inside;
        update();
    }
}

void UpDown::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing any button but the left one is ignored, so holding the left button keeps
    // repeating.
    if (event->button() == Qt::LeftButton)
        release();
}

void UpDown::release()
{
    m_repeat.stop();
    if (m_pressed == Half::None)
        return;
    m_pressed = Half::None;
    m_pressedInside = false;
    update();
}

void UpDown::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up: userStep(1); break;
    case Qt::Key_Down: userStep(-1); break;
    default: QWidget::keyPressEvent(event);
    }
}

void UpDown::changeEvent(QEvent* event)
{
    // Disabling or hiding the control mid-press ends the press. Otherwise the timer would go on
    // stepping with no release left to stop it.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        release();
    QWidget::changeEvent(event);
}

void UpDown::hideEvent(QHideEvent* event)
{
    release();
    QWidget::hideEvent(event);
}
