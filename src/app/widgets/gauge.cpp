// SPDX-License-Identifier: MIT
#include "widgets/gauge.h"

#include <QPainter>

#include <algorithm>

CGauge::CGauge(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

namespace {
template <typename T> bool change(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

QColor negative(const QColor& color)
{
    return QColor(255 - color.red(), 255 - color.green(), 255 - color.blue());
}
} // namespace

void CGauge::setKind(Kind kind)
{
    if (change(m_kind, kind))
        update();
}

void CGauge::setProgress(int value)
{
    // The answer run sets the same value many times a second; only changes cost a paint.
    if (change(m_progress, std::clamp(value, 0, 100)))
        update();
}

void CGauge::setShowText(bool on)
{
    if (change(m_showText, on))
        update();
}

void CGauge::setForeColor(const QColor& color)
{
    if (change(m_foreColor, color))
        update();
}

void CGauge::setBackColor(const QColor& color)
{
    if (change(m_backColor, color))
        update();
}

void CGauge::setBorder(Border border)
{
    if (change(m_border, border))
        update();
}

QRect CGauge::innerRect() const
{
    return m_border == Border::Single ? rect().adjusted(1, 1, -1, -1) : rect();
}

QRect CGauge::fillRect() const
{
    const QRect inner = innerRect();
    if (m_kind == Kind::Horizontal) {
        const int w = inner.width() * m_progress / 100;
        return QRect(inner.left(), inner.top(), w, inner.height());
    }
    const int h = inner.height() * m_progress / 100;
    return QRect(inner.left(), inner.bottom() + 1 - h, inner.width(), h);
}

void CGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_border == Border::Single) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    const QRect inner = innerRect();
    const QRect fill = fillRect();
    painter.fillRect(inner, m_backColor);
    painter.fillRect(fill, m_foreColor);
    if (!m_showText)
        return;

    // Each part of the text is the negative of the bar under it, which stays
    // readable on the dark main-window colours as well as on black and white.
    const QString text = QString::number(m_progress) + QLatin1Char('%');
    painter.setClipRect(fill);
    painter.setPen(negative(m_foreColor));
    painter.drawText(inner, Qt::AlignCenter, text);
    painter.setClipRegion(QRegion(inner).subtracted(QRegion(fill)));
    painter.setPen(negative(m_backColor));
    painter.drawText(inner, Qt::AlignCenter, text);
}
