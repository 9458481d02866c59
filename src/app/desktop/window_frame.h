// SPDX-License-Identifier: MIT
// What the program asks of the window manager: fixed frames and centring.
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

