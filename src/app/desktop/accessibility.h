// SPDX-License-Identifier: MIT
#pragma once

// Gives screen readers what the program's own widgets are: the main window
// as a window, the gauge as a progress bar with its percentage, the up-down
// control as a spin button they can read and set. Call once, before the
// first window is shown.
void installAccessibility();
