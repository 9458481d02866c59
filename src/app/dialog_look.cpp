// SPDX-License-Identifier: MIT
#include "dialog_look.h"

#include "window_frame.h"

#include <QColor>
#include <QPalette>

// Two families are listed so the first one installed is used, and the sans-serif hint lets a
// system without either pick a plain face.
QFont dialogFont(int pixels, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void setUpDialog(QDialog* dialog, const QString& caption, int width, int height)
{
    dialog->setWindowTitle(caption);
    dialog->setFixedSize(width, height);
    fixWindowFrame(dialog, FrameButtons::None);
    dialog->setFont(dialogFont());
    QPalette colours = dialog->palette();
    // This grey is painted only because autoFillBackground is set below.
    colours.setColor(QPalette::Window, QColor(212, 208, 200));
    colours.setColor(QPalette::WindowText, Qt::black);
    dialog->setPalette(colours);
    dialog->setAutoFillBackground(true);
}
