// SPDX-License-Identifier: MIT
// The fonts the windows were drawn with, named by the installed family that
// stands in for each.
#pragma once

#include "font_warmup.h"

#include <QFont>

#include <vector>

// The faces the windows were designed with, by their Windows names.
enum class DesignFace {
    TimesNewRoman,
    Arial,
    CourierNew,
    MsSansSerif,
    // MS Sans Serif, else Liberation Sans, which has nearly its widths.
    MsSansSerifOrLiberation,
};

// A design face at a pixel size. Where the face is not installed, the family
// that the font configuration draws it with comes first, as the start-up
// warm-up found it: the same text, without the GUI library's search for a
// missing family at its first use.
QFont designFont(DesignFace face, int pixels, bool bold = false, bool italic = false);

// What the start-up warm-up looks up: the faces as the windows use them
// (upright, and Times New Roman italic too). Any other use still draws the
// same, through the GUI library's own search.
std::vector<quorvel::FontRequest> designFontRequests();

// Where the desktop's default font names a family that no font has (the
// GUI library's own default on desktops it has no theme for), names the
// family that stands in for it, as the start-up warm-up found it.
void followDesktopFontStandIn();
