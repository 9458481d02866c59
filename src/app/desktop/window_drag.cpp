// SPDX-License-Identifier: MIT
#include "desktop/window_drag.h"

#include "desktop/x11.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {

// X window managers are told that the left button drives their move and end
// it only when that button comes up; a drag with another button would go on
// after its release. Wayland compositors end a move at any release.
bool systemMoveEndsAtRelease(Qt::MouseButton button)
{
    return button == Qt::LeftButton
        || QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

WindowDrag::WindowDrag(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

void WindowDrag::press(QWidget* source, QMouseEvent* event)
{
    cancel();
    // Nobody else may keep the mouse captured while the window moves.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    m_state = State::Armed;
    m_button = event->button();
    m_pressGlobal = event->globalPosition().toPoint();
    m_windowAtPress = m_window->pos();
    m_source = source;
    if (source != m_window)
        source->installEventFilter(this);
}

void WindowDrag::cancel()
{
    forgetSource();
    m_state = State::Idle;
    m_button = Qt::NoButton;
}

void WindowDrag::forgetSource()
{
    if (m_source && m_source != m_window)
        m_source->removeEventFilter(this);
    m_source = nullptr;
}

void WindowDrag::travel(const QPoint& globalPos)
{
    if (m_state == State::Following) {
        follow(globalPos);
        return;
    }
    if (m_state != State::Armed
        || (globalPos - m_pressGlobal).manhattanLength() < QApplication::startDragDistance())
        return;
    // The window first catches up with the distance already travelled.
    follow(globalPos);
    QWindow* handle = m_window->windowHandle();
    if (systemMoveEndsAtRelease(m_button) && handle != nullptr && handle->startSystemMove()) {
        // The window manager has the pointer now; its release never reaches us.
        forgetSource();
        m_state = State::SystemMove;
        return;
    }
    m_state = State::Following;
}

void WindowDrag::follow(const QPoint& globalPos)
{
    m_window->move(m_windowAtPress + globalPos - m_pressGlobal);
}

void WindowDrag::release(Qt::MouseButton button)
{
    if (button != m_button)
        return;
    QWidget* source = m_source;
    const bool click = m_state == State::Armed;
    cancel();
    if (click && source != nullptr)
        emit clicked(source, button);
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (watched != m_source || m_state == State::Idle)
            break;
        if (event->type() == QEvent::MouseMove)
            travel(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        else
            release(static_cast<QMouseEvent*>(event)->button());
        return true;
    case QEvent::WindowBlocked:
    case QEvent::Hide:
        // A window manager's move that may still run ends as well.
        if (watched == m_window && m_state == State::SystemMove)
            x11::cancelWindowManagerMove(m_window);
        [[fallthrough]];
    case QEvent::WindowDeactivate:
        if (watched == m_window)
            cancel();
        break;
    default: break;
    }
    return false;
}
