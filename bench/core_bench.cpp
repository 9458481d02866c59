// SPDX-License-Identifier: MIT
#include "clock.h"
#include "generator.h"
#include "initializer_index.h"
#include "number_words.h"
#include "settings_store.h"

#include "../tests/core/memory_registry.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quorvel;

// Goal: under 2 µs per call.
void BM_NumberToWords(benchmark::State& state, const char* digits)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(NumberToWords(digits));
}
BENCHMARK_CAPTURE(BM_NumberToWords, value_100, "100");
BENCHMARK_CAPTURE(BM_NumberToWords, fifteen_digits, "987654321012345");

class FixedClock : public Clock {
public:
    explicit FixedClock(int second)
        : m_second(second)
    {
    }
    LocalDateTime now() const override { return {2010, 1, 1, 12, 0, m_second}; }
    std::int64_t secondsSinceEpoch() const override { return 1262347200 + m_second; }

private:
    int m_second;
};

// Goal: under 5 ms per generation (the marker reset of a first launch).
void BM_GenerateIndex(benchmark::State& state)
{
    testing::MemoryRegistry registry;
    SettingsStore store(registry, kProgramKey);
    Generator generator;
    std::int64_t seed = 1262347200;
    for (auto _ : state) {
        // A new seed and second every time, as at a real first launch.
        generator.seed(++seed);
        const FixedClock clock(static_cast<int>(seed % 60));
        benchmark::DoNotOptimize(generateIndex(store, generator, clock));
    }
}
BENCHMARK(BM_GenerateIndex)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
