// SPDX-License-Identifier: MIT
// What Windows decides from a window's style and owner: whether its taskbar
// button can minimise it, and how many taskbar buttons the program has.
#pragma once

class QWidget;

// On Windows, gives the borderless main window the minimise box and the
// system menu that Windows asks for before its taskbar button, Win+M or the
// button's menu minimise a window; it stays without caption, border or
// sizing. Its system menu offers minimise and close only. From then on
// every window the program shows without an owner of its own is owned by
// the main window, so the taskbar shows one button and a dialog stays above
// the window and goes with it into the notification area; `firstDialog`
// (shown before the main window, with a button of its own) is left alone.
// Elsewhere nothing changes: on X11 Qt already makes a dialog without a
// parent transient for the program's whole window group.
void keepWindowsRules(QWidget* mainWindow, QWidget* firstDialog);

// The owning part of keepWindowsRules alone, on any platform: each window
// shown from now on as a dialog or plain window without an owner of its own
// (a transient parent, to Qt) gets `mainWindow` once that has a native
// window, `firstDialog` excepted.
void ownDialogs(QWidget* mainWindow, QWidget* firstDialog);
