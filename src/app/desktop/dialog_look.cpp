// SPDX-License-Identifier: MIT
#include "desktop/dialog_look.h"

#include "desktop/design_fonts.h"
#include "desktop/window_frame.h"

#include <QColor>
#include <QPalette>

QFont dialogFont(int pixels, bool bold)
{
    return designFont(DesignFace::MsSansSerifOrLiberation, pixels, bold);
}

void setUpDialog(QDialog* dialog, const QString& caption, int width, int height)
{
    dialog->setWindowTitle(caption);
    dialog->setFixedSize(width, height);
    fixWindowFrame(dialog, FrameButtons::None);
    dialog->setFont(dialogFont());
    QPalette colours = dialog->palette();
    colours.setColor(QPalette::Window, QColor(212, 208, 200));
    colours.setColor(QPalette::WindowText, Qt::black);
    dialog->setPalette(colours);
    dialog->setAutoFillBackground(true);
}
