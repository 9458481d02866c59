// SPDX-License-Identifier: MIT
#include "widgets/design_parts.h"

#include <QColor>
#include <QFrame>
#include <QPalette>
#include <QRect>
#include <QWidget>

QFrame* makeBevel(QWidget* parent, const char* name, const QRect& place)
{
    auto* bevel = new QFrame(parent);
    bevel->setObjectName(QString::fromLatin1(name));
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(place);
    return bevel;
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    // ButtonText is set too, so the colour applies to buttons as well as labels.
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

QFont narrowUntilFits(QFont font, const std::function<bool(const QFont&)>& overflows)
{
    font.setStretch(QFont::Condensed);
    // Shrinks one pixel per try, never below 8: a 12-pixel font that first fits at 10 tries 11,
    // then 10. A font sized in points reports pixelSize -1, so only the condensing applies.
    while (overflows(font) && font.pixelSize() > 8)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

void fitInto(QWidget* widget, const QFont& font)
{
    const auto overflows = [widget](const QFont& tried) {
        // Each try is set on the widget because the size queries measure its current font.
        widget->setFont(tried);
        // Widgets with height-for-width are checked by height at their fixed width, others by
        // their size hint's width.
        return widget->hasHeightForWidth() ? widget->heightForWidth(widget->width()) > widget->height()
                                           : widget->sizeHint().width() > widget->width();
    };
    if (overflows(font))
        widget->setFont(narrowUntilFits(font, overflows));
}
