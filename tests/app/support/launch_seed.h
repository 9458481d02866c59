// SPDX-License-Identifier: MIT
// Stores the windows find at a launch after the first, for the tests' fixtures.
#pragma once

#include <array>

class FakeServices;

// The initializer index a later launch holds unless a test gives its own.
inline constexpr std::array<int, 11> kSeededIndex{9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 99};

// Stores `values` as the initializer index d1..d11.
void seedIndex(FakeServices& services, const std::array<int, 11>& values);

// The store of a launch after the first: the version marker is set, so the
// main window runs the index display; 41 launches since the first, on the
// 1st at second 59; the window closes on exit; the language `lng` ("0"
// Russian, "1" English) and the initializer index `index`.
void seedLaterLaunch(FakeServices& services, const char* lng = "0",
                     const std::array<int, 11>& index = kSeededIndex);
