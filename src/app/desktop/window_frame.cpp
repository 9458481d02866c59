// SPDX-License-Identifier: MIT
#include "desktop/window_frame.h"

#include "desktop/x11.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

namespace {

constexpr Qt::WindowStates kBlownUp = Qt::WindowFullScreen | Qt::WindowMaximized;

class FrameKeeper : public QObject {
public:
    FrameKeeper(QWidget* window, FrameButtons buttons)
        : QObject(window)
        , m_buttons(buttons)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(watched);
        // The show event comes after Qt has written its own hints and before the map.
        if (event->type() == QEvent::Show)
            x11::setFixedFrameHints(window, m_buttons == FrameButtons::Close);
        // Some window managers (xfwm4, icewm) offer full screen and maximise
        // for any window, whatever its hints; a fixed dialog keeps its size.
        if (event->type() == QEvent::WindowStateChange && (window->windowState() & kBlownUp)) {
            QTimer::singleShot(0, window,
                               [window] { window->setWindowState(window->windowState() & ~kBlownUp); });
        }
        return false;
    }

private:
    FrameButtons m_buttons;
};

} // namespace

void fixWindowFrame(QWidget* window, FrameButtons buttons)
{
    new FrameKeeper(window, buttons);
}
