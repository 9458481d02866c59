// SPDX-License-Identifier: MIT
#include "window_frame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <cstdint>
#include <cstdlib>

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

// Writes the five 32-bit _MOTIF_WM_HINTS words: flags, functions, decorations, input mode and
// status. Move is always allowed, and the close function and window menu are added only for
// FrameButtons::Close. No minimise, maximise or resize bits are ever set.
void publishHints(QWidget* window, FrameButtons buttons)
{
#if QUORVEL_HAVE_XCB && QT_CONFIG(xcb)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Outside X11, or without a connection, nothing is written.
    if (x11 == nullptr || x11->connection() == nullptr)
        return;
    xcb_connection_t* connection = x11->connection();
    static const char kName[] = "_MOTIF_WM_HINTS";
    // This is a blocking round trip to the server. xcb allocates the reply, and the code releases
    // it with std::free.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
    if (atom == nullptr)
        return;
    const bool close = buttons == FrameButtons::Close;
    const std::uint32_t hints[5] = {
        kHasFunctions | kHasDecorations,
        kFunctionMove | (close ? kFunctionClose : 0),
        kDecorBorder | kDecorTitle | (close ? kDecorMenu : 0),
        0,
        0,
    };
    // The property uses the atom as its own type, in format 32 with 5 elements, and replaces any
    // hints already there.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                        atom->atom, atom->atom, 32, 5, hints);
    std::free(atom);
#else
    (void)window;
    (void)buttons;
#endif
}

class FrameKeeper : public QObject {
public:
    // Parenting the keeper to the window ties its lifetime to the window, so it keeps filtering
    // for every later show.
    FrameKeeper(QWidget* window, FrameButtons buttons)
        : QObject(window)
        , m_buttons(buttons)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The show event comes after Qt has written its own hints and before the map.
        if (event->type() == QEvent::Show)
            publishHints(static_cast<QWidget*>(watched), m_buttons);
        // Returning false lets the show event reach the window as usual.
        return false;
    }

private:
    FrameButtons m_buttons;
};

} // namespace

void fixWindowFrame(QWidget* window, FrameButtons buttons)
{
    // Ownership goes to the window through the QObject parent. Each call adds one more keeper.
    new FrameKeeper(window, buttons);
}
