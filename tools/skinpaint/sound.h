// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace skinpaint {

// A soft 51 ms click: 16-bit mono PCM, 44100 Hz, RIFF WAVE.
bool writeClick(const std::string& path);

} // namespace skinpaint
