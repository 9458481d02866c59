// SPDX-License-Identifier: MIT
// What the program asks of the window manager: frames, centring, moves.
#pragma once

class QWidget;

// Title-bar buttons a fixed-size window offers.
enum class FrameButtons { None, Close };

// Tells X window managers that `window` (fixed in size) can be moved but not
// resized or maximised, with a title and border and only `buttons` in its
// title bar. Qt announces every dialog as resizable, and a dialog without
// title-bar buttons as one the window manager may furnish as it likes. The
// hints are written each time the window is shown, before it is mapped; on
// other platforms nothing is written. A window manager that makes the window
// full screen or maximised anyway gets it back at its own size.
void fixWindowFrame(QWidget* window, FrameButtons buttons);

// Ends a move of `window` that the X window manager is running for it
// (startSystemMove); nothing happens when none runs or on other platforms.
void cancelWindowManagerMove(QWidget* window);

// Makes the next map of the hidden `window` a normal one. Qt marks a window
// it minimises before its first map as starting iconic and never takes the
// mark back when the window manager drops the window's state on a withdraw
// (xfwm4, metacity): such a window would be minimised again at every show.
void clearIconicStart(QWidget* window);

// Whether an X window manager runs on the display (false on other platforms).
bool windowManagerRunning();
