// SPDX-License-Identifier: MIT
#include "desktop/dialog_place.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace {

class Centrer : public QObject {
public:
    explicit Centrer(QWidget* window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Before the dialog's own show handling and before the map.
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            auto* widget = static_cast<QWidget*>(watched);
            // A placed dialog is left where it is put: QDialog's own
            // placement, by the guessed frame, would follow.
            widget->setAttribute(Qt::WA_Moved);
            centre(widget);
        }
        return false;
    }

private:
    static void centre(QWidget* window)
    {
        if (window->screen() == nullptr)
            return;
        // The geometry of a window's client area, without its frame.
        QRect client(QPoint(), window->size());
        client.moveCenter(window->screen()->availableGeometry().center());
        window->setGeometry(client);
    }
};

} // namespace

void centreOnWorkArea(QWidget* window)
{
    new Centrer(window);
}
