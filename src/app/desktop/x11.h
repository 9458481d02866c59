// SPDX-License-Identifier: MIT
// Everything the program says to the X server past Qt, and the X events it reads.
#pragma once

#include <QtGlobal>

#include <string>

class QByteArray;
class QWidget;

// The program's own X11 requests go through libxcb on Qt's connection; the
// build links libxcb where it has its headers. Off X11, and in a build
// without those headers, nothing is sent and the answers are empty.
namespace x11 {

// Sends what is queued for the X server (painted pixels, opacity changes)
// without dispatching any event, which QGuiApplication::sync() would do.
void flush();

// A text property of the root window of the default screen (the
// accessibility bus's address, for one); empty where it is not set.
std::string rootText(const char* name);

// Writes Motif window-manager hints on the fixed-size `window`: it can be
// moved but not resized or maximised, with a title and border, and a close
// button in its title bar only when `close` is set.
void setFixedFrameHints(QWidget* window, bool close);

// Makes the next map of the hidden `window` a normal one. Qt marks a window
// it minimises before its first map as starting iconic and never takes the
// mark back when the window manager drops the window's state on a withdraw
// (xfwm4, metacity): such a window would be minimised again at every show.
void clearIconicStart(QWidget* window);

// Whether an X window manager runs on the display (false on other platforms).
bool windowManagerRunning();

// Ends a move of `window` that the X window manager is running for it
// (startSystemMove); nothing happens when none runs or on other platforms.
void cancelWindowManagerMove(QWidget* window);

// A pointer event as a native event filter receives it from the X11
// platform: a button press or release, a motion, or the pointer entering or
// leaving a window, from the core protocol or from XInput 2.
struct PointerEvent {
    enum class Kind { None, Press, Release, Hover, Leave };
    Kind kind = Kind::None;
    quint32 window = 0; // the event window
    int button = 0;
    quint32 time = 0; // server time, for a press or release
};

// Reads `message` when it is one of those events (Kind::None otherwise,
// also for events of other platforms).
PointerEvent pointerEvent(const QByteArray& eventType, const void* message);

} // namespace x11
