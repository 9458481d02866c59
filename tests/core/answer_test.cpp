// SPDX-License-Identifier: MIT
#include "answer.h"

#include "memory_registry.h"
#include "settings_store.h"
#include "table_rows.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using quorvel::testing::rows::PrintTo;
using quorvel::testing::rows::rowName;

// Counters live in the Common subkey under the program key, and every stored() lookup below reads
// from there.
const std::string kCommonKey = std::string(kProgramKey) + "\\Common";

struct DrawCase {
    const char* name;
    int draw;
    Answer answer;
};

// Each DrawCase row gives a raw draw and the answer expected for it, and rowName names each
// instance after its row.
class AnswerRule : public ::testing::TestWithParam<DrawCase> {};

TEST_P(AnswerRule, RemainderAboveFiftySaysNo)
{
    // The rows show the rule works on the remainder mod 100: 151 leaves 51 and says No, 32750
    // leaves 50 and says Yes, and 32767 leaves 67 and says No.
    EXPECT_EQ(answerForDraw(GetParam().draw), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnswerRule,
    ::testing::Values(DrawCase{"d0_yes", 0, Answer::Yes}, DrawCase{"d50_yes", 50, Answer::Yes},
                      DrawCase{"d51_no", 51, Answer::No}, DrawCase{"d99_no", 99, Answer::No},
                      DrawCase{"d100_yes", 100, Answer::Yes}, DrawCase{"d150_yes", 150, Answer::Yes},
                      DrawCase{"d151_no", 151, Answer::No}, DrawCase{"d32750_yes", 32750, Answer::Yes},
                      DrawCase{"d32767_no", 32767, Answer::No}),
    rowName);

TEST(AnswerRule, YesHasFiftyOneOfTheHundredRemainders)
{
    int yes = 0;
    // Remainders 0 through 50 say Yes, which is 51 values, and 51 through 99 say No.
    for (int r = 0; r < 100; ++r)
        yes += answerForDraw(r) == Answer::Yes;
    EXPECT_EQ(yes, 51);
}

// Each test gets its own in-memory registry, with a store built over it using the program key.
class Counters : public ::testing::Test {
protected:
    testing::MemoryRegistry registry;
    SettingsStore store{registry, kProgramKey};

    std::optional<std::string> stored(const char* name) { return registry.text(kCommonKey, name); }
};

TEST_F(Counters, MissingCountersStartFromZero)
{
    countRequest(store);
    countAnswer(store, Answer::Yes);
    EXPECT_EQ(stored("Requests"), "1");
    EXPECT_EQ(stored("AY"), "1");
    // Only the counter that was touched is written, so after a Yes answer AN is absent rather than
    // stored as zero.
    EXPECT_EQ(stored("AN"), std::nullopt);

    countAnswer(store, Answer::No);
    EXPECT_EQ(stored("AN"), "1");
    EXPECT_EQ(stored("AY"), "1");
}

TEST_F(Counters, ExistingCountersAreIncremented)
{
    registry.writeString(kCommonKey, "requests", "41");
    registry.writeString(kCommonKey, "AY", "7");
    registry.writeString(kCommonKey, "An", "-3");
    countRequest(store);
    countAnswer(store, Answer::Yes);
    countAnswer(store, Answer::No);
    // Value names match without regard to case, so the lowercase requests and An entries are the
    // ones incremented, and the text -3 is read as a number and becomes -2.
    EXPECT_EQ(stored("Requests"), "42");
    EXPECT_EQ(stored("AY"), "8");
    EXPECT_EQ(stored("AN"), "-2");
}

TEST_F(Counters, TextThatIsNotANumberCountsAsZero)
{
    registry.writeString(kCommonKey, "Requests", "12abc");
    countRequest(store);
    // 12abc is rejected as a whole rather than read as its leading 12, so the count restarts at 1.
    EXPECT_EQ(stored("Requests"), "1");
}

TEST_F(Counters, EveryCountReadsTheStoreAgain)
{
    countRequest(store);
    // Another process changes the value between two counts.
    registry.writeString(kCommonKey, "Requests", "100");
    countRequest(store);
    EXPECT_EQ(stored("Requests"), "101");
}

TEST_F(Counters, WriteFailureReachesTheCaller)
{
    // With writes failing, countAnswer must throw StoreError naming the value it tried to set.
    registry.failWrites = true;
    try {
        countAnswer(store, Answer::No);
        FAIL() << "no exception";
    } catch (const StoreError& e) {
        EXPECT_STREQ(e.what(), "Failed to set data for 'AN'");
    }
}

} // namespace
} // namespace quorvel
