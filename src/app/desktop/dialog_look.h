// SPDX-License-Identifier: MIT
// The look the dialogs share: frame, caption, size, font, background, keys.
#pragma once

#include <QDialog>
#include <QFont>
#include <QString>

#include <string_view>

// UTF-8 text from the core tables.
inline QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A fixed dialog frame with a title and no title-bar buttons.
inline constexpr Qt::WindowFlags kDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint
    | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;

// "MS Sans Serif" at a pixel size; Liberation Sans has nearly its widths where
// it is missing, so texts fit their design boxes.
QFont dialogFont(int pixels = 11, bool bold = false);

// Caption, fixed client size, a frame that only moves, the place in the
// middle of the work area, and the dialog font.
void setUpDialogFrame(QDialog* dialog, const QString& caption, int width, int height);
// The same with the button-face background of the plain dialogs.
void setUpDialog(QDialog* dialog, const QString& caption, int width, int height);

// Plain Escape does nothing in `dialog`: a dialog without a cancel button
// must not close by it.
void ignoreEscape(QDialog* dialog);
