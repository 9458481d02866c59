// SPDX-License-Identifier: MIT
#include "desktop/x11.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Linked, not looked up at run time: the X11 platform plugin loads libxcb
// anyway, and on Wayland it is a small library that sets nothing up.
#if QUORVEL_HAVE_XCB && QT_CONFIG(xcb)
#define QUORVEL_X11 1
#include <xcb/xcb.h>
#else
// The functions that send requests test this macro; at 0 their bodies only discard their arguments
// and return an empty string, false or nothing, while pointerEvent still reads events on any
// build.
#define QUORVEL_X11 0
#endif

namespace {

#if QUORVEL_X11
// Motif window-manager hints, the form X window managers read frame wishes in.
constexpr std::uint32_t kHasFunctions = 1;
// The first hint word says which later words the window manager reads; with both bits set it reads
// the functions word and the decorations word.
constexpr std::uint32_t kHasDecorations = 2;
// Function and decoration bits are or-ed into the second and third words, and a function whose bit
// is left out is one the window manager withholds.
constexpr std::uint32_t kFunctionMove = 4;
constexpr std::uint32_t kFunctionClose = 32;
constexpr std::uint32_t kDecorBorder = 2;
constexpr std::uint32_t kDecorTitle = 8;
// Added only together with kFunctionClose, in setFixedFrameHints.
constexpr std::uint32_t kDecorMenu = 16;

// Qt's own X connection, or null when the platform is not X11, which makes every caller return
// early.
xcb_connection_t* connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// `onlyIfExists` leaves an atom the server does not know yet uncreated.
xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name, bool onlyIfExists = false)
{
    // The request and its reply are one blocking round trip to the server; a failed request gives
    // no reply and leaves the atom at XCB_ATOM_NONE.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, onlyIfExists ? 1 : 0, static_cast<std::uint16_t>(std::strlen(name)),
                        name),
        nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (reply != nullptr)
        atom = reply->atom;
    // The reply is allocated by libxcb and released with free, which does nothing on null.
    std::free(reply);
    return atom;
}

// Takes the first screen in the server's setup list as the default one.
const xcb_screen_t* defaultScreen(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
}
#endif

// The parts of the X11 button events that matter here, as the protocol lays
// them out: the core event, and the XInput 2 one that Qt selects where the
// server has it. Declared here, as libxcb's XInput header is not needed for
// anything else.
struct CoreButtonEvent {
    // The event code sits in the low seven bits; the top bit marks an event sent by another client
    // and is masked off in pointerEvent.
    quint8 responseType;
    quint8 button;
    quint16 sequence;
    quint32 time;
    quint32 root;
    // The event window lies at byte 1+1+2+4+4 = 12.
    quint32 window;
};
// After the shared first four bytes, eventType lies at byte 8, button at 16 and the event window
// at 24 (8+2+2+4 = 16, then 16+4+4 = 24).
struct XInputButtonEvent {
    quint8 responseType;
    quint8 extension;
    quint16 sequence;
    quint32 length;
    quint16 eventType;
    quint16 device;
    quint32 time;
    quint32 button;
    quint32 root;
    quint32 window;
};
// Each release code is its press code plus one, which pointerEvent uses instead of naming it.
constexpr quint8 kCoreButtonPress = 4;
constexpr quint8 kCoreEnter = 7;
constexpr quint8 kCoreLeave = 8;
constexpr quint8 kGenericEvent = 35;
constexpr quint16 kXInputButtonPress = 4;
constexpr quint16 kXInputMotion = 6;
constexpr quint16 kXInputEnter = 7;
constexpr quint16 kXInputLeave = 8;

} // namespace

namespace x11 {

void flush()
{
#if QUORVEL_X11
    if (xcb_connection_t* c = connection())
        xcb_flush(c);
#endif
}

// The property's bytes are returned as they are, with no terminator expected.
std::string rootText(const char* name)
{
    std::string text;
#if QUORVEL_X11
    xcb_connection_t* c = connection();
    if (c == nullptr)
        return text;
    // Looked up without creating it: an atom the server does not know cannot name a property that
    // is set.
    const xcb_atom_t atom = atomNamed(c, name, true);
    const xcb_screen_t* screen = defaultScreen(c);
    if (atom == XCB_ATOM_NONE || screen == nullptr)
        return text;
    // At most 1024 32-bit units (4096 bytes) of type STRING are read; a property of another type
    // comes back without a value, so the text stays empty.
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        c, xcb_get_property(c, 0, screen->root, atom, XCB_ATOM_STRING, 0, 1024), nullptr);
    // Only 8-bit data is taken as characters.
    if (property != nullptr && property->format == 8)
        text.assign(static_cast<const char*>(xcb_get_property_value(property)),
                    std::size_t(xcb_get_property_value_length(property)));
    std::free(property);
#else
    (void)name;
#endif
    return text;
}

void setFixedFrameHints(QWidget* window, bool close)
{
#if QUORVEL_X11
    xcb_connection_t* c = connection();
    if (c == nullptr)
        return;
    // Created when missing, as the window manager reads the property by this name.
    const xcb_atom_t atom = atomNamed(c, "_MOTIF_WM_HINTS");
    if (atom == XCB_ATOM_NONE)
        return;
    // Five words: flags, functions, decorations, input mode, status; without close they are 1|2 =
    // 3, 4 and 2|8 = 10, with close 3, 4|32 = 36 and 2|8|16 = 26.
    const std::uint32_t hints[5] = {
        kHasFunctions | kHasDecorations,
        kFunctionMove | (close ? kFunctionClose : 0),
        kDecorBorder | kDecorTitle | (close ? kDecorMenu : 0),
        0,
        0,
    };
    // Replace mode drops whatever hints were written before, and the atom serves as its own
    // property type.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), atom, atom,
                        32, 5, hints);
#else
    (void)window;
    (void)close;
#endif
}

void clearIconicStart(QWidget* window)
{
#if QUORVEL_X11
    xcb_connection_t* c = connection();
    if (c == nullptr || window->windowHandle() == nullptr)
        return;
    // WM_HINTS: flags, input, initial state, ... (ICCCM 4.1.2.4).
    constexpr std::uint32_t kStateHint = 2;
    constexpr std::uint32_t kNormalState = 1;
    constexpr std::uint32_t kIconicState = 3;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // Asks for at most nine 32-bit words, so `length` below never exceeds the array's nine.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9), nullptr);
    // Twelve bytes are the three words needed for the flags, input and initial-state fields tested
    // below.
    if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) >= 12) {
        const int length = xcb_get_property_value_length(reply) / 4;
        std::uint32_t hints[9] = {};
        std::memcpy(hints, xcb_get_property_value(reply), std::size_t(length) * 4);
        // Only an iconic initial state that the flags mark as present is changed; every other word
        // is written back as read, at its own length.
        if ((hints[0] & kStateHint) != 0 && hints[2] == kIconicState) {
            hints[2] = kNormalState;
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                                static_cast<std::uint32_t>(length), hints);
            // Sent at once instead of waiting in the queue for Qt's next flush.
            xcb_flush(c);
        }
    }
    std::free(reply);
#else
    (void)window;
#endif
}

bool windowManagerRunning()
{
#if QUORVEL_X11
    xcb_connection_t* c = connection();
    if (c == nullptr)
        return false;
    const xcb_atom_t check = atomNamed(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_screen_t* screen = defaultScreen(c);
    if (check == XCB_ATOM_NONE || screen == nullptr)
        return false;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, screen->root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    // A running window manager sets this root property to one window id, so exactly 4 bytes of
    // value is taken as one present.
    const bool running = reply != nullptr && xcb_get_property_value_length(reply) == 4;
    std::free(reply);
    return running;
#else
    return false;
#endif
}

void cancelWindowManagerMove(QWidget* window)
{
#if QUORVEL_X11
    xcb_connection_t* c = connection();
    if (c == nullptr || window->windowHandle() == nullptr)
        return;
    const xcb_atom_t moveResize = atomNamed(c, "_NET_WM_MOVERESIZE");
    const xcb_screen_t* screen = defaultScreen(c);
    if (moveResize == XCB_ATOM_NONE || screen == nullptr)
        return;
    // The move runs only while the left button is down; once it is up the
    // window manager may be moving some other window.
    xcb_query_pointer_reply_t* pointer = xcb_query_pointer_reply(c, xcb_query_pointer(c, screen->root),
                                                                 nullptr);
    // XCB_BUTTON_MASK_1 is the left button's bit in the pointer's state mask.
    const bool held = pointer != nullptr && (pointer->mask & XCB_BUTTON_MASK_1) != 0;
    std::free(pointer);
    if (!held)
        return;
    constexpr std::uint32_t kMoveResizeCancel = 11;
    // Zero-initialised, so the position and button words, data32[0], [1] and [3], stay 0.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = moveResize;
    message.data.data32[2] = kMoveResizeCancel;
    message.data.data32[4] = 1; // sent by an application
    // Sent to the root with substructure redirect and notify, the events a window manager selects
    // there, with propagation off.
    xcb_send_event(c, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
#else
    (void)window;
#endif
}

PointerEvent pointerEvent(const QByteArray& eventType, const void* message)
{
    using Kind = PointerEvent::Kind;
    PointerEvent event;
    // Events of other platforms return Kind::None with every field zero.
    if (eventType != "xcb_generic_event_t")
        return event;
    // Button, motion and crossing events put the event window at the same place.
    const auto* core = static_cast<const CoreButtonEvent*>(message);
    // Clearing the top bit makes an event sent by another client read like one from the server:
    // 0x84 becomes 4, a press.
    const quint8 type = core->responseType & 0x7f;
    // Only a press or release carries a button number and server time; crossings leave both at
    // zero.
    if (type == kCoreButtonPress || type == kCoreButtonPress + 1) {
        event.kind = type == kCoreButtonPress ? Kind::Press : Kind::Release;
        event.window = core->window;
        event.button = core->button;
        event.time = core->time;
    } else if (type == kCoreEnter || type == kCoreLeave) {
        event.kind = type == kCoreEnter ? Kind::Hover : Kind::Leave;
        event.window = core->window;
    } else if (type == kGenericEvent) {
        const auto* xi = static_cast<const XInputButtonEvent*>(message);
        if (xi->eventType == kXInputButtonPress || xi->eventType == kXInputButtonPress + 1) {
            event.kind = xi->eventType == kXInputButtonPress ? Kind::Press : Kind::Release;
            event.button = int(xi->button);
            event.time = xi->time;
        } else if (xi->eventType == kXInputMotion || xi->eventType == kXInputEnter) {
            event.kind = Kind::Hover;
        } else if (xi->eventType == kXInputLeave) {
            event.kind = Kind::Leave;
        } else {
            // Any other XInput event keeps Kind::None and no window.
            return event;
        }
        // Read at byte 24 for each XInput kind kept above.
        event.window = xi->window;
    }
    return event;
}

} // namespace x11
