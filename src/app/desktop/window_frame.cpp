// SPDX-License-Identifier: MIT
#include "desktop/window_frame.h"

#include "desktop/x11.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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
        // A dialog places itself by the guessed frame after its show event;
        // the move that follows is the one to correct.
        if (event->type() == QEvent::Show) {
            m_pending = true;
            // Only that move: a later one is the user's or the window manager's.
            QTimer::singleShot(0, this, [this] { m_pending = false; });
        } else if (event->type() == QEvent::Move && m_pending) {
            m_pending = false;
            centre(static_cast<QWidget*>(watched)->windowHandle());
        }
        return false;
    }

private:
    static void centre(QWindow* window)
    {
        if (window == nullptr || window->screen() == nullptr)
            return;
        QRect client = window->geometry();
        client.moveCenter(window->screen()->availableGeometry().center());
        if (client.topLeft() != window->position())
            window->setPosition(client.topLeft());
    }

    bool m_pending = false;
};

} // namespace

void centreOnWorkArea(QWidget* window)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        new Centrer(window);
}

void fixWindowFrame(QWidget* window, FrameButtons buttons)
{
    new FrameKeeper(window, buttons);
}
