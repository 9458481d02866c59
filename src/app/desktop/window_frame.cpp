// SPDX-License-Identifier: MIT
#include "desktop/window_frame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#if QUORVEL_HAVE_XCB && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace {

// Motif window-manager hints, the form X window managers read frame wishes in.
constexpr std::uint32_t kHasFunctions = 1;
constexpr std::uint32_t kHasDecorations = 2;
constexpr std::uint32_t kFunctionMove = 4;
constexpr std::uint32_t kFunctionClose = 32;
constexpr std::uint32_t kDecorBorder = 2;
constexpr std::uint32_t kDecorTitle = 8;
constexpr std::uint32_t kDecorMenu = 16;

#if QUORVEL_HAVE_XCB && QT_CONFIG(xcb)
xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (reply != nullptr)
        atom = reply->atom;
    std::free(reply);
    return atom;
}
#endif

void publishHints(QWidget* window, FrameButtons buttons)
{
#if QUORVEL_HAVE_XCB && QT_CONFIG(xcb)
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr)
        return;
    const xcb_atom_t atom = atomNamed(connection, "_MOTIF_WM_HINTS");
    if (atom == XCB_ATOM_NONE)
        return;
    const bool close = buttons == FrameButtons::Close;
    const std::uint32_t hints[5] = {
        kHasFunctions | kHasDecorations,
        kFunctionMove | (close ? kFunctionClose : 0),
        kDecorBorder | kDecorTitle | (close ? kDecorMenu : 0),
        0,
        0,
    };
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                        atom, atom, 32, 5, hints);
#else
    (void)window;
    (void)buttons;
#endif
}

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
            publishHints(window, m_buttons);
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

void clearIconicStart(QWidget* window)
{
#if QUORVEL_HAVE_XCB && QT_CONFIG(xcb)
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr || window->windowHandle() == nullptr)
        return;
    // WM_HINTS: flags, input, initial state, ... (ICCCM 4.1.2.4).
    constexpr std::uint32_t kStateHint = 2;
    constexpr std::uint32_t kNormalState = 1;
    constexpr std::uint32_t kIconicState = 3;
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9),
        nullptr);
    if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) >= 12) {
        const int length = xcb_get_property_value_length(reply) / 4;
        std::uint32_t hints[9] = {};
        std::memcpy(hints, xcb_get_property_value(reply), std::size_t(length) * 4);
        if ((hints[0] & kStateHint) != 0 && hints[2] == kIconicState) {
            hints[2] = kNormalState;
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS,
                                XCB_ATOM_WM_HINTS, 32, static_cast<std::uint32_t>(length), hints);
            xcb_flush(connection);
        }
    }
    std::free(reply);
#else
    (void)window;
#endif
}

bool windowManagerRunning()
{
#if QUORVEL_HAVE_XCB && QT_CONFIG(xcb)
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr)
        return false;
    const xcb_atom_t check = atomNamed(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (check == XCB_ATOM_NONE || screen == nullptr)
        return false;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, screen->root, check, XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    const bool running = reply != nullptr && xcb_get_property_value_length(reply) == 4;
    std::free(reply);
    return running;
#else
    return false;
#endif
}

void cancelWindowManagerMove(QWidget* window)
{
#if QUORVEL_HAVE_XCB && QT_CONFIG(xcb)
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr || window->windowHandle() == nullptr)
        return;
    const xcb_atom_t moveResize = atomNamed(connection, "_NET_WM_MOVERESIZE");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (moveResize == XCB_ATOM_NONE || screen == nullptr)
        return;
    // The move runs only while the left button is down; once it is up the
    // window manager may be moving some other window.
    xcb_query_pointer_reply_t* pointer = xcb_query_pointer_reply(
        connection, xcb_query_pointer(connection, screen->root), nullptr);
    const bool held = pointer != nullptr && (pointer->mask & XCB_BUTTON_MASK_1) != 0;
    std::free(pointer);
    if (!held)
        return;
    constexpr std::uint32_t kMoveResizeCancel = 11;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = moveResize;
    message.data.data32[2] = kMoveResizeCancel;
    message.data.data32[4] = 1; // sent by an application
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
#else
    (void)window;
#endif
}
