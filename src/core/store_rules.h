// SPDX-License-Identifier: MIT
// The store rules that need no window: a launch's bookkeeping with its marker
// reset, the statistics reset, the autostart check, the counters and the skin ranges.
#pragma once

#include "clock.h"
#include "initializer_index.h"

#include <cstdint>

namespace quorvel {

class Generator;
class SettingsStore;

// count + 1, wrapping from the largest value to the smallest: the counters
// are 32-bit and a hand-edited maximum must not overflow.
std::int32_t nextCount(std::int32_t count);

// The picture a stored "Skin" shows: 1..11 as stored, anything else 11.
int shownSkin(int stored);
// The chooser's entry for a stored "Skin": 1..12 as stored, anything else 12 (zodiac).
int chosenSkin(int stored);

struct LaunchRecord {
    int exitBehaviour = 0; // code::kExitCloses or code::kExitToTray
    bool markerReset = false;
    std::int32_t launchCounter = 0; // this launch included
    // The time of day read last: the launch's own, or the end of the index generation.
    TimeOfDay lastReading;
};

// The main window's bookkeeping at each launch. Reads "Marker", "Started"
// (missing: `launchCounter`), "Reg" and "OnExit"; repairs "OnExit"; runs the
// marker reset unless "Marker" is 65535; counts the launch in "Started" and
// stamps the last start.
LaunchRecord recordLaunch(SettingsStore& store, const LocalDateTime& now, std::int32_t launchCounter,
                          Generator& generator, const Clock& clock);

// "Reg" "0" unless `storedReg` says personalised, the counters 0, "Marker"
// 65535, the first start stamped with `now`, then a new index. Returns the
// generation's last clock reading.
TimeOfDay resetMarker(SettingsStore& store, int storedReg, const LocalDateTime& now,
                      Generator& generator, const Clock& clock);

// The statistics window's reset: counters, "Marker", "Reg" and the index 0,
// both stamps `now`, the owner's names empty. Language, location, skin, exit
// behaviour and autostart survive.
void resetStatistics(SettingsStore& store, const LocalDateTime& now);

// The autostart check at start: code::kAutostartOn or code::kAutostartOff;
// any other stored value is read as off and stored as off.
int checkAutostart(SettingsStore& store);

} // namespace quorvel
