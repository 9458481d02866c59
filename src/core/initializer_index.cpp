// SPDX-License-Identifier: MIT
#include "initializer_index.h"

#include "generator.h"
#include "settings_store.h"

#include <algorithm>
#include <string>

namespace quorvel {

namespace {

// Reads the clock once, then draws until a draw % 777 equals that second; it returns the time read
// before drawing.
TimeOfDay waitForSecondMarker(Generator& generator, const Clock& clock)
{
    const LocalDateTime t = clock.now();
    while (generator.draw(DrawSite::IndexGeneration) % 777 != t.second) {}
    return {t.hour, t.minute, t.second};
}

} // namespace

std::int8_t toSlot(std::int32_t stored)
{
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(stored & 0xFF));
}

TimeOfDay generateIndex(SettingsStore& store, Generator& generator, const Clock& clock)
{
    for (int i = 1; i <= kIndexSize; ++i) {
        waitForSecondMarker(generator, clock);
        // draw % 99 is 0..98, so each stored value is 1..99.
        store.writeInteger(kInit, value::indexName(i),
                           generator.draw(DrawSite::IndexGeneration) % 99 + 1);
    }
    return waitForSecondMarker(generator, clock);
}

void loadIndex(SettingsStore& store, IndexCopy& index)
{
    index.slot[0] = 0;
    // The slot's current value is the default, so a missing entry leaves it as it was.
    for (int i = 1; i <= kIndexSize; ++i)
        index.slot[i] = toSlot(store.readInteger(kInit, value::indexName(i), index.slot[i]));
}

void seedSkip(Generator& generator, const IndexCopy& index, int second)
{
    // Slots are signed, so slot 10 = -1 gives 0 and -5 gives -4; both are stopped below.
    const int modulus = index.slot[10] + 1;
    int r = generator.draw(DrawSite::SeedSkip);
    // A modulus of 1 or less would loop forever or divide by zero.
    if (modulus <= 1)
        return;
    // Each rejected r costs two draws: one thrown away and one new r.
    while (r % modulus == second) {
        generator.draw(DrawSite::SeedSkip);
        r = generator.draw(DrawSite::SeedSkip);
    }
}

int upDownPosition(const IndexCopy& index)
{
    // For example slot 11 = 20 gives 64, and -100 gives -56, clamped to 11.
    return std::clamp(index.slot[11] + 44, 11, 444);
}

int spinCount(const IndexCopy& index)
{
    // Division truncates toward zero: 12 gives 9, while -128 gives -25 + 7 = -18, raised to 1.
    return std::max(1, index.slot[7] / 5 + 7);
}

int displayStepInterval(std::int8_t value)
{
    return std::max(1, value * 4 + 1);
}

} // namespace quorvel
