// SPDX-License-Identifier: MIT
#include "title_pulse.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace quorvel {
namespace {

// Each case gives the level and direction a default-constructed pulse should show after the given
// number of ticks.
struct PulseCase {
    std::int64_t ticks;
    int level;
    bool rising;
};

// From the start state (1, rising): both ends are held for one tick.
TEST(TitlePulse, LevelAfterTicks)
{
    // The level climbs from 1 to 255 in 254 ticks, then holds 255 for one tick while turning to
    // falling, and reaches 1 at tick 509, so a cycle is 510 ticks. For 30000 ticks: 30000 mod 510
    // = 420, which is 165 ticks after the top, so the level is 255 - 165 = 90, falling.
    const PulseCase cases[] = {
        {0, 1, true},      {1, 2, true},      {254, 255, true},   {255, 255, false},
        {256, 254, false}, {508, 2, false},   {509, 1, false},    {510, 1, true},
        {511, 2, true},    {300, 210, false}, {30000, 90, false},
    };
    for (const PulseCase& c : cases) {
        TitlePulse stepped;
        for (std::int64_t i = 0; i < c.ticks; ++i)
            stepped.step();
        TitlePulse advanced;
        advanced.advance(c.ticks);
        // Checking both pulses requires advance(n) to land exactly where n single steps do.
        for (const TitlePulse& pulse : {stepped, advanced}) {
            EXPECT_EQ(pulse.level(), c.level) << c.ticks;
            EXPECT_EQ(pulse.rising(), c.rising) << c.ticks;
        }
    }
}

TEST(TitlePulse, WholeCyclesChangeNothing)
{
    TitlePulse pulse;
    pulse.advance(123);
    const int level = pulse.level();
    const bool rising = pulse.rising();
    // The product is formed in 64 bits, and the test expects whole cycles to leave the state
    // untouched however many there are.
    pulse.advance(TitlePulse::kCycle * std::int64_t{1000000});
    EXPECT_EQ(pulse.level(), level);
    EXPECT_EQ(pulse.rising(), rising);
}

} // namespace
} // namespace quorvel
