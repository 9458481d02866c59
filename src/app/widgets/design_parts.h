// SPDX-License-Identifier: MIT
// Pieces the windows' fixed designer layouts share: bevels, text colours, texts fitted into their boxes.
#pragma once

#include <QFont>

#include <functional>

class QColor;
class QFrame;
class QRect;
class QWidget;

// A sunken box drawn around a group of controls, named `name`, at `place` in `parent`.
QFrame* makeBevel(QWidget* parent, const char* name, const QRect& place);

// The colour of the text of a label or button.
void setTextColor(QWidget* widget, const QColor& color);

// The stand-ins for MS Sans Serif are wider than it: `font` condensed, then
// made smaller down to 8 pixels, while `overflows` says the text does not fit.
QFont narrowUntilFits(QFont font, const std::function<bool(const QFont&)>& overflows);

// Gives `widget` `font`, narrowed as above when its text overflows the
// widget's fixed box.
void fitInto(QWidget* widget, const QFont& font);
