// SPDX-License-Identifier: MIT
// The initializer index: eleven numbers, their generation, reading and bounds.
#pragma once

#include "clock.h"
#include "store_names.h"

#include <array>
#include <cstdint>

namespace quorvel {

class Generator;
class SettingsStore;

inline constexpr int kIndexSize = value::kIndexValues;

// Slot 0 counts the start-up display steps; slots 1..11 hold "d1".."d11".
struct IndexCopy {
    std::array<std::int8_t, 12> slot{}; // not "slots": Qt defines that word as a macro
};

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// A stored integer cut to its low 8 bits, read as signed (300 -> 44, 200 -> -56).
std::int8_t toSlot(std::int32_t stored);

// Marker-reset generation of "d1".."d11" (each 1..99) into section "Init".
// Reads the clock once per value and once at the end; returns that last reading.
TimeOfDay generateIndex(SettingsStore& store, Generator& generator, const Clock& clock);

// Slot 0 := 0; slots 1..11 := stored values (a missing value keeps the slot).
void loadIndex(SettingsStore& store, IndexCopy& index);

// Draws r, then throws away draws while r % (slot 10 + 1) equals `second`.
// With a divisor of 1 or less only the first draw is made: the loop would
// never end or divide by zero.
void seedSkip(Generator& generator, const IndexCopy& index, int second);

// Up-down start position d11 + 44, kept inside 11..444.
int upDownPosition(const IndexCopy& index);

// Hand-spin steps d7 / 5 + 7, at least 1.
int spinCount(const IndexCopy& index);

// Duration of a start-up display step: v * 4 + 1 ms, at least 1.
int displayStepInterval(std::int8_t value);

} // namespace quorvel
