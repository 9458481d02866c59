// SPDX-License-Identifier: MIT
#include "desktop/dialog_look.h"

#include "desktop/design_fonts.h"
#include "desktop/dialog_place.h"
#include "desktop/window_frame.h"

#include <QColor>
#include <QEvent>
#include <QKeyEvent>
#include <QPalette>

// The defaults from the header give 11 pixels, not bold.
QFont dialogFont(int pixels, bool bold)
{
    return designFont(DesignFace::MsSansSerifOrLiberation, pixels, bold);
}

void setUpDialogFrame(QDialog* dialog, const QString& caption, int width, int height)
{
    dialog->setWindowTitle(caption);
    dialog->setFixedSize(width, height);
    fixWindowFrame(dialog, FrameButtons::None);
    // This only installs a filter; the centring happens each time the dialog is shown, using its
    // size at that moment.
    centreOnWorkArea(dialog);
    dialog->setFont(dialogFont());
}

namespace {

class EscapeEater : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Swallows only Escape pressed with no modifiers; Shift+Escape and every other key pass
        // through.
        return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
    }
};

} // namespace

void ignoreEscape(QDialog* dialog)
{
    // The filter is parented to the dialog, so it is deleted along with it.
    dialog->installEventFilter(new EscapeEater(dialog));
}

void setUpDialog(QDialog* dialog, const QString& caption, int width, int height)
{
    setUpDialogFrame(dialog, caption, width, height);
    QPalette colours = dialog->palette();
    // The palette colour alone paints nothing; setAutoFillBackground below makes the dialog fill
    // its background with it.
    colours.setColor(QPalette::Window, QColor(212, 208, 200));
    colours.setColor(QPalette::WindowText, Qt::black);
    dialog->setPalette(colours);
    dialog->setAutoFillBackground(true);
}
