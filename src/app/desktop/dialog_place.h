// SPDX-License-Identifier: MIT
// Where a dialog appears: its client area in the middle of the work area.
#pragma once

class QWidget;

// Each time the dialog `window` is shown, puts its client area on the centre
// of the work area of its screen. Qt would place the frame by a frame size it
// guesses before the window manager has framed the window, so the client
// would land off the centre by the difference; the client position is asked
// for instead, which X window managers keep while they frame the client
// (static gravity). Where a program cannot place its windows (Wayland) the
// request is ignored.
void centreOnWorkArea(QWidget* window);
