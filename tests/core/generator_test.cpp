// SPDX-License-Identifier: MIT
#include "generator.h"

#include "table_rows.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

namespace quorvel {
namespace {

using quorvel::testing::rows::PrintTo;
using quorvel::testing::rows::rowName;

std::array<int, 3> threeDraws(Generator& g)
{
    // Elements of a braced list are evaluated left to right, so the array holds three consecutive
    // draws in order.
    return {g.draw(), g.draw(), g.draw()};
}

TEST(Generator, FirstDrawsFromInitialState)
{
    Generator g;
    EXPECT_EQ(g.state(), 1u);
    EXPECT_EQ(threeDraws(g), (std::array<int, 3>{346, 130, 10982}));
}

struct SeedCase {
    const char* name;
    std::int64_t seed;
    std::array<int, 3> draws;
};

class GeneratorSeed : public ::testing::TestWithParam<SeedCase> {};

TEST_P(GeneratorSeed, DrawsAfterSeed)
{
    Generator g;
    // Draw first so the seed has to replace a state that is not the initial one.
    g.draw();
    g.draw();
    // As the observer test shows, seeding sets the state to the low 32 bits of the seed and then
    // advances it once, so seed(1) gives the fresh sequence shifted by one draw.
    g.seed(GetParam().seed);
    EXPECT_EQ(threeDraws(g), GetParam().draws);
}

INSTANTIATE_TEST_SUITE_P(Table, GeneratorSeed,
                         ::testing::Values(SeedCase{"zero", 0, {346, 130, 10982}},
                                           SeedCase{"one", 1, {130, 10982, 1090}},
                                           SeedCase{"thousand", 1000, {14062, 5795, 15161}},
                                           // Only the low 32 bits of the seed count.
                                           SeedCase{"thousand_plus_2_pow_32",
                                                    1000 + (std::int64_t{1} << 32),
                                                    {14062, 5795, 15161}}),
                         rowName);

TEST(Generator, SeedZeroLeavesStateOne)
{
    Generator g;
    // Seed 0 sets state 0, and the one advance after seeding makes it 0 * 22695477 + 1 = 1, the
    // initial state.
    g.seed(0);
    EXPECT_EQ(g.state(), 1u);
}

TEST(Generator, SameSecondSeedsRestartTheSameSequence)
{
    const std::int64_t second = 1262300400; // 2010-01-01 00:00 in a UTC+1 zone
    Generator a;
    a.seed(second);
    const std::array<int, 3> first = threeDraws(a);
    a.seed(second);
    EXPECT_EQ(threeDraws(a), first);

    Generator b;
    b.seed(second + 1);
    EXPECT_NE(threeDraws(b), first);
}

TEST(Generator, DrawsStayInRangeAndReachBothEnds)
{
    Generator g;
    g.seed(1262300400);
    int lowest = 32767;
    int highest = 0;
    // A million draws must all lie in 0..32767 and must reach both limits; ASSERT stops at the
    // first draw out of range.
    for (int i = 0; i < 1'000'000; ++i) {
        const int r = g.draw();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 32767);
}

struct Event {
    DrawSite site;
    bool seeded;
    std::uint32_t state;
    // The defaulted comparison checks all three fields, and PrintTo below lets a failed comparison
    // print the events readably.
    bool operator==(const Event&) const = default;
};

void PrintTo(const Event& e, std::ostream* os)
{
    *os << "{site " << static_cast<int>(e.site) << (e.seeded ? ", seed, " : ", draw, ") << e.state
        << "}";
}

class Recorder : public GeneratorObserver {
public:
    std::vector<Event> events;
    void generatorEvent(DrawSite site, bool seeded, std::uint32_t state) override
    {
        events.push_back({site, seeded, state});
    }
};

TEST(Generator, ObserverSeesSeedsAndDrawsWithTheirSitesUntilRemoved)
{
    Generator g;
    Recorder recorder;
    // Draws made before setObserver, or after setObserver(nullptr), are not reported.
    g.draw(DrawSite::Spinner);
    g.setObserver(&recorder);
    g.seed(1000, DrawSite::QuestionMarks);
    EXPECT_EQ(g.draw(DrawSite::Joke), 14062);
    g.setObserver(nullptr);
    g.draw(DrawSite::Spinner);

    // The state advances as state * 22695477 + 1 with 32-bit wraparound: seed(1000) reports 1000
    // as a seed, then reports its own advance as a draw at the seed's site, and the Joke draw
    // reports one more step.
    const std::uint32_t afterSeed = 1000u * 22695477u + 1u;
    EXPECT_EQ(recorder.events,
              (std::vector<Event>{{DrawSite::QuestionMarks, true, 1000u},
                                  {DrawSite::QuestionMarks, false, afterSeed},
                                  {DrawSite::Joke, false, afterSeed * 22695477u + 1u}}));
}

TEST(Generator, SharedGeneratorIsOnePerProcess)
{
    // Both calls return the same object, so seeding through one reference sets the draws seen
    // through the other.
    Generator& a = sharedGenerator();
    Generator& b = sharedGenerator();
    EXPECT_EQ(&a, &b);
    a.seed(1000);
    EXPECT_EQ(b.draw(), 14062);
}

} // namespace
} // namespace quorvel
