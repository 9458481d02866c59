// SPDX-License-Identifier: MIT
#include "initializer_index.h"

#include "generator.h"
#include "memory_registry.h"
#include "settings_store.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

using quorvel::testing::rows::PrintTo;
using quorvel::testing::rows::rowName;

// Index values are stored in the Init subkey under the program key.
const std::string kInitKey = std::string(kProgramKey) + "\\Init";

std::string valueName(int i)
{
    // Builds d1, d2 and so on, the value names that generateIndex writes and loadIndex reads.
    std::string name = "d";
    name += std::to_string(i);
    return name;
}

// Hands out the given readings in turn (the last one repeats) and notes how
// many store writes had happened at each reading.
class ScriptedClock : public Clock {
public:
    ScriptedClock(std::vector<LocalDateTime> readings, const testing::MemoryRegistry& registry)
        : m_readings(std::move(readings))
        , m_registry(registry)
    {
    }

    // Each call logs how many writes the registry has seen, and the length of that log picks the
    // reading, clamped to the last one, so read n returns reading n or the final reading.
    LocalDateTime now() const override
    {
        writesAtRead.push_back(m_registry.writes);
        const std::size_t i = std::min(writesAtRead.size() - 1, m_readings.size() - 1);
        return m_readings[i];
    }
    std::int64_t secondsSinceEpoch() const override { return 0; }

    // Mutable because now() is const yet still has to append to it.
    mutable std::vector<int> writesAtRead;

private:
    std::vector<LocalDateTime> m_readings;
    const testing::MemoryRegistry& m_registry;
};

LocalDateTime at(int hour, int minute, int second)
{
    return {2010, 1, 1, hour, minute, second};
}

// Number of draws that take `from` to the state of `to`.
int drawsBetween(Generator from, const Generator& to)
{
    // from is taken by value, so the caller's generator is untouched; -1 means the state was not
    // reached within 100000 draws.
    for (int n = 0; n < 100000; ++n) {
        if (from.state() == to.state())
            return n;
        from.draw();
    }
    return -1;
}

class IndexGeneration : public ::testing::Test {
protected:
    testing::MemoryRegistry registry;
    SettingsStore store{registry, kProgramKey};
};

TEST_F(IndexGeneration, WritesElevenValuesOneByOneAndReadsTheClockTwelveTimes)
{
    ScriptedClock clock({at(12, 0, 30)}, registry);
    Generator generator;
    generator.seed(1262300400);
    generateIndex(store, generator, clock);

    // Each value is in the store before the clock is read for the next one.
    EXPECT_EQ(clock.writesAtRead, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // Twelve reads against eleven writes means one read before each write and one after the last;
    // all eleven values lie in 1..99 and there is no d12.
    for (int i = 1; i <= kIndexSize; ++i) {
        const auto text = registry.text(kInitKey, valueName(i));
        ASSERT_TRUE(text) << valueName(i);
        const auto value = parseInt32(*text);
        ASSERT_TRUE(value) << *text;
        EXPECT_GE(*value, 1) << valueName(i);
        EXPECT_LE(*value, 99) << valueName(i);
    }
    EXPECT_FALSE(registry.text(kInitKey, "d12"));
}

TEST_F(IndexGeneration, EachValueIsTheDrawAfterTheSecondMarker)
{
    ScriptedClock clock({at(8, 15, 7)}, registry);
    Generator generator;
    // replay starts from the same state and repeats the draw sequence by hand to predict each
    // stored value.
    Generator replay = generator;
    generateIndex(store, generator, clock);

    for (int i = 1; i <= kIndexSize; ++i) {
        int marker = 0;
        do {
            // Draws are skipped until one leaves remainder 7 mod 777; the next draw, taken mod 99
            // plus 1, is the value, so a draw of 14062 would store 14062 % 99 + 1 = 5.
            marker = replay.draw();
        } while (marker % 777 != 7);
        EXPECT_EQ(registry.text(kInitKey, valueName(i)), std::to_string(replay.draw() % 99 + 1))
            << valueName(i);
    }
    // The closing wait ends on a marker draw as well.
    int closing = 0;
    do {
        closing = replay.draw();
    } while (closing % 777 != 7);
    // Equal states show that generateIndex used exactly these draws, no more and no fewer.
    EXPECT_EQ(generator.state(), replay.state());
}

TEST_F(IndexGeneration, ReturnsTheLastReadingAcrossASecondBoundary)
{
    // Six readings at 23:59:58 and five at 23:59:59 make eleven, then a twelfth at midnight, so
    // only the final read crosses the boundary.
    std::vector<LocalDateTime> readings(6, at(23, 59, 58));
    readings.resize(11, at(23, 59, 59));
    readings.push_back(at(0, 0, 0));
    ScriptedClock clock(readings, registry);
    Generator generator;

    const TimeOfDay last = generateIndex(store, generator, clock);
    EXPECT_EQ(clock.writesAtRead.size(), 12u);
    // The returned time is the twelfth reading, taken after the last write, not any earlier one.
    EXPECT_EQ(last.hour, 0);
    EXPECT_EQ(last.minute, 0);
    EXPECT_EQ(last.second, 0);
}

class IndexLoad : public ::testing::Test {
protected:
    testing::MemoryRegistry registry;
    SettingsStore store{registry, kProgramKey};
    IndexCopy index;
};

TEST_F(IndexLoad, KeepsLowEightBitsAsSigned)
{
    struct Row {
        std::int32_t stored;
        std::int8_t slot;
    };
    // toSlot keeps the low eight bits as two's complement: 200 - 256 = -56, 300 - 256 = 44, -129 +
    // 256 = 127, and 65535 leaves 0xFF, which is -1.
    const Row rows[] = {{0, 0},      {1, 1},       {99, 99},    {100, 100}, {127, 127},
                        {128, -128}, {200, -56},   {255, -1},   {256, 0},   {300, 44},
                        {-1, -1},    {-100, -100}, {-129, 127}, {65535, -1}};
    for (const Row& row : rows)
        EXPECT_EQ(toSlot(row.stored), row.slot) << row.stored;
}

TEST_F(IndexLoad, ResetsTheCounterAndReadsEveryValue)
{
    // Filling every slot with 9 first shows which slots the load overwrites.
    index.slot.fill(9);
    for (int i = 1; i <= kIndexSize; ++i)
        registry.writeString(kInitKey, valueName(i), std::to_string(i * 10));
    // This later write replaces d5's 50, and 300 then loads as 44.
    registry.writeString(kInitKey, "D5", "300"); // names are case-insensitive
    registry.writeString(kInitKey, "d6", "200");

    loadIndex(store, index);
    // Slot 0 is reset to 0 rather than read from the store, and d1 through d11 fill slots 1
    // through 11.
    EXPECT_EQ(index.slot[0], 0);
    EXPECT_EQ(index.slot[1], 10);
    EXPECT_EQ(index.slot[5], 44);
    EXPECT_EQ(index.slot[6], -56);
    EXPECT_EQ(index.slot[11], 110);
}

TEST_F(IndexLoad, MissingOrUnreadableValuesKeepTheirSlots)
{
    index.slot.fill(17);
    registry.writeString(kInitKey, "d2", "42");
    registry.writeString(kInitKey, "d3", "4x2");
    loadIndex(store, index);
    EXPECT_EQ(index.slot[0], 0);
    EXPECT_EQ(index.slot[1], 17);
    EXPECT_EQ(index.slot[2], 42);
    // 4x2 fails to parse, so slot 3 keeps 17 just like the absent d1 and d4 through d11, while
    // slot 0 is still reset.
    EXPECT_EQ(index.slot[3], 17);
    EXPECT_EQ(index.slot[11], 17);
}

IndexCopy withSlot(int slot, std::int8_t value)
{
    IndexCopy index;
    // Every other slot keeps IndexCopy's default value.
    index.slot[static_cast<std::size_t>(slot)] = value;
    return index;
}

struct SkipCase {
    const char* name;
    std::int8_t d10;
    int second;
    int draws;
};

class SeedSkip : public ::testing::TestWithParam<SkipCase> {};

// After seed(1000) the draws are 14062, 5795, 15161, ...
TEST_P(SeedSkip, DrawsConsumedAfterSeed1000)
{
    Generator generator;
    generator.seed(1000);
    const Generator before = generator;
    // Slot 10 plus 1 is the divisor: a draw whose remainder equals the second causes one draw to
    // be thrown away and another comparison, until a remainder differs.
    seedSkip(generator, withSlot(10, GetParam().d10), GetParam().second);
    EXPECT_EQ(drawsBetween(before, generator), GetParam().draws);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SeedSkip,
    ::testing::Values(
        // 14062 % 2 = 0 equals the second: 5795 is thrown away, 15161 % 2 = 1 ends it.
        SkipCase{"mod2_second0_skips", 1, 0, 3}, SkipCase{"mod2_second1_first_draw_ends", 1, 1, 1},
        // 14062 % 101 = 23, 15161 % 101 = 11.
        SkipCase{"mod101_second23_skips", 100, 23, 3}, SkipCase{"mod101_second24_ends", 100, 24, 1},
        // Divisors 1 and below never loop.
        SkipCase{"mod1_second0", 0, 0, 1}, SkipCase{"mod1_second5", 0, 5, 1},
        SkipCase{"mod0_from_255", -1, 0, 1}, SkipCase{"mod_minus1", -2, 0, 1},
        SkipCase{"mod_minus127", -128, 59, 1}),
    rowName);

TEST(SeedSkipProperty, EndsOnADrawWhoseRemainderDiffers)
{
    // Across divisors 2..128 and all 60 seconds, each with its own seed, the number of draws used
    // must be odd: pairs of a matching comparison and a discard, then one differing comparison.
    for (int d10 = 1; d10 <= 127; ++d10) {
        for (int second = 0; second < 60; ++second) {
            Generator generator;
            generator.seed(1262300400 + d10 * 60 + second);
            Generator replay = generator;
            seedSkip(generator, withSlot(10, static_cast<std::int8_t>(d10)), second);
            const int consumed = drawsBetween(replay, generator);
            ASSERT_EQ(consumed % 2, 1) << d10 << " " << second;
            // Every second draw is a comparison; only the last one may differ.
            for (int n = 1; n <= consumed; n += 2) {
                const int r = replay.draw();
                // Every comparison before the last must match the second, and the last must not.
                EXPECT_EQ(r % (d10 + 1) == second, n < consumed) << d10 << " " << second;
                if (n < consumed)
                    replay.draw();
            }
        }
    }
}

struct EffectCase {
    const char* name;
    std::int32_t stored;
    int expected;
};

class SpinCountFromStore : public ::testing::TestWithParam<EffectCase> {};
class UpDownFromStore : public ::testing::TestWithParam<EffectCase> {};

IndexCopy loadedWith(const char* name, std::int32_t stored)
{
    // Each call builds a fresh store holding only the one named value and then loads it, so only
    // that slot and slot 0 change.
    testing::MemoryRegistry registry;
    SettingsStore store(registry, kProgramKey);
    registry.writeString(kInitKey, name, std::to_string(stored));
    IndexCopy index;
    loadIndex(store, index);
    return index;
}

TEST_P(SpinCountFromStore, D7)
{
    // The rows fit max(1, v / 5 + 7) for slot value v; stored 300 loads as 44, giving 44 / 5 + 7 =
    // 15.
    EXPECT_EQ(spinCount(loadedWith("d7", GetParam().stored)), GetParam().expected);
}

TEST_P(UpDownFromStore, D11)
{
    // The rows fit max(11, v + 44): 99 gives 143, -34 gives 10 and is raised to 11, and stored 255
    // loads as -1, giving 43.
    EXPECT_EQ(upDownPosition(loadedWith("d11", GetParam().stored)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpinCountFromStore,
    ::testing::Values(EffectCase{"d0", 0, 7}, EffectCase{"d4", 4, 7}, EffectCase{"d5", 5, 8},
                      EffectCase{"d100", 100, 27}, EffectCase{"d127", 127, 32},
                      // Truncating division: -20 / 5 + 7 = 3, -128 / 5 + 7 = -18 -> 1.
                      EffectCase{"minus20", -20, 3}, EffectCase{"minus128", -128, 1},
                      EffectCase{"minus35", -35, 1}, EffectCase{"minus34", -34, 1},
                      EffectCase{"minus30", -30, 1}, EffectCase{"minus29", -29, 2},
                      EffectCase{"stored300", 300, 15}),
    rowName);

INSTANTIATE_TEST_SUITE_P(
    Table, UpDownFromStore,
    ::testing::Values(EffectCase{"d0", 0, 44}, EffectCase{"d99", 99, 143}, EffectCase{"d100", 100, 144},
                      EffectCase{"d127", 127, 171}, EffectCase{"minus33", -33, 11},
                      EffectCase{"minus34", -34, 11}, EffectCase{"minus100", -100, 11},
                      EffectCase{"minus128", -128, 11}, EffectCase{"stored255", 255, 43}),
    rowName);

TEST(DisplayStepInterval, FourMillisecondsPerUnitPlusOneAtLeastOne)
{
    struct Row {
        std::int8_t value;
        int ms;
    };
    const Row rows[] = {{0, 1}, {1, 5}, {50, 201}, {100, 401}, {127, 509}, {-1, 1}, {-128, 1}};
    // The rows fit max(1, 4v + 1): 50 gives 201, 127 gives 509, and -1 gives -3, which is raised
    // to 1.
    for (const Row& row : rows)
        EXPECT_EQ(displayStepInterval(row.value), row.ms) << int(row.value);
}

} // namespace
} // namespace quorvel
