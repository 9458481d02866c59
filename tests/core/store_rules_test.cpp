// SPDX-License-Identifier: MIT
#include "store_rules.h"

#include "generator.h"
#include "memory_registry.h"
#include "settings_store.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorvel {
namespace {

using quorvel::testing::rows::PrintTo;
using quorvel::testing::rows::rowName;

// These are full key paths for the three sections. Tests use them to inspect the MemoryRegistry
// directly, bypassing the store.
const std::string kCommonKey = std::string(kProgramKey) + "\\Common";
const std::string kInitKey = std::string(kProgramKey) + "\\Init";
const std::string kUserKey = std::string(kProgramKey) + "\\User";

// Every read gives `later`: the launch itself was read at an earlier time.
class LaterClock : public Clock {
public:
    LocalDateTime later;
    LocalDateTime now() const override { return later; }
    std::int64_t secondsSinceEpoch() const override { return 0; }
};

// "Common" values a row seeds or expects; nullopt: must be missing.
using Values = std::map<std::string, std::optional<std::string>>;

// This fixture builds a store on an in-memory registry. seed writes Common values straight into
// the registry, and expectCommon checks them there, so the rules are verified by what they stored.
class StoreRules : public ::testing::Test {
protected:
    testing::MemoryRegistry registry;
    SettingsStore store{registry, kProgramKey};
    Generator generator;
    LaterClock clock;

    void seed(const Values& values)
    {
        // Each optional is dereferenced, so a map passed to seed must hold only present values.
        for (const auto& [name, text] : values)
            registry.writeString(kCommonKey, name, *text);
    }
    void expectCommon(const Values& values)
    {
        for (const auto& [name, text] : values)
            EXPECT_EQ(registry.text(kCommonKey, name), text) << name;
    }
};

// ------------------------------------------------------------- counters, skins

struct CountCase {
    const char* name;
    std::int32_t count;
    std::int32_t next;
};

class NextCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(NextCount, AddsOneAndWrapsAtTheTop)
{
    // Rows: 0 gives 1, 41 gives 42 and -1 gives 0. INT_MAX wraps to INT_MIN, and INT_MIN simply
    // counts up by one.
    EXPECT_EQ(nextCount(GetParam().count), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Table, NextCount,
                         ::testing::Values(CountCase{"zero", 0, 1}, CountCase{"ordinary", 41, 42},
                                           CountCase{"minus_one", -1, 0},
                                           CountCase{"largest_wraps", INT_MAX, INT_MIN},
                                           CountCase{"smallest", INT_MIN, INT_MIN + 1}),
                         rowName);

struct SkinCase {
    const char* name;
    int stored;
    int shown;
    int chosen;
};

class SkinRange : public ::testing::TestWithParam<SkinCase> {};

TEST_P(SkinRange, PictureAndChooserEntry)
{
    // Stored skins 1 to 11 are both shown and chosen as they are. 12 is shown as 11 but chosen as
    // 12. Any other value, including the 0 that a missing value reads as, shows 11 and chooses 12.
    EXPECT_EQ(shownSkin(GetParam().stored), GetParam().shown);
    EXPECT_EQ(chosenSkin(GetParam().stored), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SkinRange,
    ::testing::Values(SkinCase{"missing_reads_0", 0, 11, 12}, SkinCase{"first", 1, 1, 1},
                      SkinCase{"middle", 7, 7, 7}, SkinCase{"last_picture", 11, 11, 11},
                      SkinCase{"zodiac_shows_11", 12, 11, 12}, SkinCase{"above", 13, 11, 12},
                      SkinCase{"negative", -1, 11, 12}, SkinCase{"large", 65535, 11, 12}),
    rowName);

// ------------------------------------------------------------- launch bookkeeping

struct LaunchCase {
    const char* name;
    Values seeded;
    // This is the counter the caller holds. The row named missing_started_counts_from_memory shows
    // it being used when Started is absent: 5 becomes 6.
    std::int32_t counterInMemory;
    bool markerReset;
    // exitBehaviour is the OnExit value the record must report after any repair.
    int exitBehaviour;
    std::int32_t counter;
    Values expected;
};

class Launch : public StoreRules, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(Launch, ReadsRepairsResetsAndCounts)
{
    const LaunchCase& row = GetParam();
    seed(row.seeded);
    // The launch time and the clock agree here, so the last-start fields match the launch time. A
    // later test sets them apart.
    const LocalDateTime now{2026, 3, 5, 9, 7, 3};
    clock.later = now;
    generator.setState(1);

    const LaunchRecord record = recordLaunch(store, now, row.counterInMemory, generator, clock);

    EXPECT_EQ(record.markerReset, row.markerReset);
    EXPECT_EQ(record.exitBehaviour, row.exitBehaviour);
    EXPECT_EQ(record.launchCounter, row.counter);
    expectCommon(row.expected);
    // Every launch writes the last-start fields and stores the new counter as Started.
    expectCommon({{"LDay", "5"},
                  {"LMonth", "3"},
                  {"LYear", "2026"},
                  {"LHr", "9"},
                  {"LMn", "7"},
                  {"LSc", "3"},
                  {"Started", std::to_string(row.counter)}});
    // After a marker reset, each of d1 to d11 in Init holds a number from 1 to 99. Without a
    // reset, none of them is written.
    for (int i = 1; i <= 11; ++i) {
        const auto d = registry.text(kInitKey, "d" + std::to_string(i));
        if (!row.markerReset) {
            EXPECT_EQ(d, std::nullopt);
            continue;
        }
        ASSERT_TRUE(d.has_value());
        EXPECT_GE(std::stoi(*d), 1);
        EXPECT_LE(std::stoi(*d), 99);
    }
}

// These are the Common values every reset writes: zero counts, Marker 65535, and first-start
// fields taken from the launch time.
const Values kFreshReset{{"Reg", "0"},        {"Requests", "0"}, {"AY", "0"},     {"AN", "0"},
                         {"Marker", "65535"}, {"FDay", "5"},     {"FMonth", "3"}, {"FYear", "2026"},
                         {"FHr", "9"},        {"FMn", "7"},      {"FSc", "3"}};

// base is taken by value, so entries from more are added or overridden without changing the
// constant passed in.
Values with(Values base, const Values& more)
{
    for (const auto& [name, text] : more)
        base[name] = text;
    return base;
}

// A Marker other than 65535, or none at all, resets and restarts Started at 1 whatever is held in
// memory. With the marker set, the counter is Started + 1, wrapping at INT_MAX, or counterInMemory
// + 1 when Started is missing. OnExit 50 or missing becomes 48. A stored Reg of 22 survives a
// reset, but 21 becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Table, Launch,
    ::testing::Values(
        LaunchCase{"empty_store", {}, 0, true, 48, 1, with(kFreshReset, {{"OnExit", "48"}})},
        LaunchCase{"later_launch_counts_on",
                   {{"Marker", "65535"}, {"Started", "41"}, {"OnExit", "49"}, {"Requests", "9"}},
                   0,
                   false,
                   49,
                   42,
                   {{"OnExit", "49"}, {"Requests", "9"}, {"Reg", std::nullopt}, {"FDay", std::nullopt}}},
        LaunchCase{"exit_50_is_repaired_to_48",
                   {{"Marker", "65535"}, {"Started", "1"}, {"OnExit", "50"}},
                   0,
                   false,
                   48,
                   2,
                   {{"OnExit", "48"}}},
        LaunchCase{"missing_started_counts_from_memory",
                   {{"Marker", "65535"}, {"OnExit", "48"}},
                   5,
                   false,
                   48,
                   6,
                   {}},
        LaunchCase{"largest_started_wraps",
                   {{"Marker", "65535"}, {"Started", "2147483647"}, {"OnExit", "48"}},
                   0,
                   false,
                   48,
                   INT_MIN,
                   {}},
        LaunchCase{
            "reset_keeps_reg_22",
            {{"Marker", "0"}, {"Reg", "22"}, {"Started", "7"}, {"Requests", "12"}, {"OnExit", "49"}},
            3,
            true,
            49,
            1,
            with(kFreshReset, {{"Reg", "22"}, {"OnExit", "49"}})},
        LaunchCase{"reset_writes_reg_0_over_21",
                   {{"Marker", "12"}, {"Reg", "21"}, {"AY", "4"}},
                   0,
                   true,
                   48,
                   1,
                   kFreshReset}),
    rowName);

TEST_F(StoreRules, LastStartTakesTheTimeReadAtTheEndOfTheIndexGeneration)
{
    const LocalDateTime now{2026, 12, 31, 23, 59, 59};
    // The clock reads a time just past midnight into the next year, two seconds after the launch
    // time. This shows which last-start fields come from the clock.
    clock.later = {2027, 1, 1, 0, 0, 1};
    generator.setState(3);
    const LaunchRecord record = recordLaunch(store, now, 0, generator, clock);
    EXPECT_EQ(record.lastReading.second, 1);
    // The date stays the launch's own; only the time of day was read again.
    expectCommon({{"FYear", "2026"},
                  {"FHr", "23"},
                  {"FSc", "59"},
                  {"LYear", "2026"},
                  {"LDay", "31"},
                  {"LHr", "0"},
                  {"LMn", "0"},
                  {"LSc", "1"}});
}

TEST_F(StoreRules, ReadFailureStopsTheLaunchBeforeAnyWrite)
{
    // putOther leaves a non-string Reg value, so reading it throws. The write count then shows
    // that recordLaunch did all its reads before writing anything.
    registry.putOther(kCommonKey, "Reg");
    try {
        recordLaunch(store, {}, 0, generator, clock);
        FAIL() << "no exception";
    } catch (const StoreError& e) {
        EXPECT_STREQ(e.what(), "Invalid data type for 'Reg'");
    }
    EXPECT_EQ(registry.writes, 0);
}

// ------------------------------------------------------------- statistics reset

TEST_F(StoreRules, StatisticsResetClearsTheStatisticsAndKeepsTheSettings)
{
    // These settings must come through the reset unchanged.
    const Values settings{{"Lng", "1"},
                          {"Location", "Spain"},
                          {"Skin", "4"},
                          {"OnExit", "49"},
                          {"AutoStartInTray", "51"}};
    seed(settings);
    seed({{"Reg", "22"},
          {"Requests", "30"},
          {"AY", "14"},
          {"AN", "16"},
          {"Marker", "65535"},
          {"Started", "8"},
          {"FYear", "2020"},
          {"LSc", "40"}});
    registry.writeString(kUserKey, "Surname", "Ivanov");
    registry.writeString(kInitKey, "d4", "57");

    // The reset sets every statistic to 0 and writes the given time into both the first- and
    // last-start fields. It also sets d1 to d11 to "0" and empties the three User name fields.
    resetStatistics(store, {2027, 12, 31, 23, 58, 57});

    expectCommon(settings);
    expectCommon({{"Reg", "0"},
                  {"Requests", "0"},
                  {"AY", "0"},
                  {"AN", "0"},
                  {"Marker", "0"},
                  {"Started", "0"},
                  {"FDay", "31"},
                  {"FMonth", "12"},
                  {"FYear", "2027"},
                  {"FHr", "23"},
                  {"FMn", "58"},
                  {"FSc", "57"},
                  {"LDay", "31"},
                  {"LMonth", "12"},
                  {"LYear", "2027"},
                  {"LHr", "23"},
                  {"LMn", "58"},
                  {"LSc", "57"}});
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(registry.text(kInitKey, "d" + std::to_string(i)), "0") << i;
    for (const char* name : {"Surname", "Name", "Middlename"})
        EXPECT_EQ(registry.text(kUserKey, name), "") << name;
}

TEST_F(StoreRules, AfterAStatisticsResetTheNextLaunchResetsTheMarker)
{
    seed({{"Marker", "65535"}, {"Started", "8"}, {"OnExit", "48"}});
    resetStatistics(store, {2027, 1, 2, 3, 4, 5});
    // The reset left Marker at 0, so this launch resets again. Started restarts at 1 even though 8
    // was passed in as the counter, and Marker returns to 65535.
    const LaunchRecord record = recordLaunch(store, {2027, 1, 3, 6, 7, 8}, 8, generator, clock);
    EXPECT_TRUE(record.markerReset);
    expectCommon({{"Started", "1"}, {"Marker", "65535"}, {"FDay", "3"}});
}

// ------------------------------------------------------------- autostart check

struct AutostartCase {
    const char* name;
    std::optional<std::string> stored;
    int result;
    std::optional<std::string> after;
};

class Autostart : public StoreRules, public ::testing::WithParamInterface<AutostartCase> {};

TEST_P(Autostart, OnOffOrRepairedToOff)
{
    const AutostartCase& row = GetParam();
    // A row with no stored value seeds nothing, so AutoStartInTray is missing.
    if (row.stored)
        seed({{"AutoStartInTray", row.stored}});
    // Counting writes from here shows that checkAutostart writes only when the stored value had to
    // change.
    const int writesBefore = registry.writes;
    EXPECT_EQ(checkAutostart(store), row.result);
    expectCommon({{"AutoStartInTray", row.after}});
    // A valid value is left alone, not written back.
    EXPECT_EQ(registry.writes - writesBefore, row.stored == row.after ? 0 : 1);
}

// Stored values 51 and 52 are kept as they are. A missing value, 0 or any other text returns 52
// and stores "52".
INSTANTIATE_TEST_SUITE_P(
    Table, Autostart,
    ::testing::Values(AutostartCase{"missing_is_stored_off", std::nullopt, 52, "52"},
                      AutostartCase{"on", "51", 51, "51"}, AutostartCase{"off", "52", 52, "52"},
                      AutostartCase{"zero_is_stored_off", "0", 52, "52"},
                      AutostartCase{"text_is_stored_off", "on", 52, "52"}),
    rowName);

} // namespace
} // namespace quorvel
