// SPDX-License-Identifier: MIT
#include "file_registry.h"
#include "settings_store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// /var/tmp rather than /tmp: a tmpfs would make fsync free. QUORVEL_BENCH_DIR overrides.
struct BenchFolder {
    // Makes a fresh folder for each benchmark run; mkdtemp replaces the six X's in the pattern's
    // own buffer, so the final name is read back from pattern, and a failure aborts rather than
    // timing a store with no folder.
    BenchFolder()
    {
        const char* base = std::getenv("QUORVEL_BENCH_DIR");
        std::string pattern = std::string(base ? base : "/var/tmp") + "/quorvel-bench-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
    }
    // Deletes the folder and everything written into it when the benchmark function's local goes
    // out of scope.
    ~BenchFolder() { std::filesystem::remove_all(path); }
    std::string file() const { return path + "/registry.reg"; }
    std::string path;
};

// About the size of a real store after some use.
void fillStore(quorvel::SettingsStore& store)
{
    // Twenty-two names, written in this order with the values 1 to 22.
    const char* const common[] = {
        "Lng",  "Location", "Skin",  "Marker", "Started", "Reg", "OnExit", "AutoStartInTray",
        "AY",   "AN",       "FDay",  "FMonth", "FYear",   "FHr", "FMn",    "FSc",
        "LDay", "LMonth",   "LYear", "LHr",    "LMn",     "LSc"};
    int n = 1;
    for (const char* name : common)
        store.writeInteger("Common", name, n++);
    // Eleven values d1 to d11, holding 7, 14, up to 77.
    for (int i = 1; i <= 11; ++i) {
        std::string name = "d";
        name += std::to_string(i);
        store.writeInteger("Init", name, i * 7);
    }
    store.writeText("User", "Surname", "Иванов");
    store.writeText("User", "Name", "Пётр");
    store.writeText("User", "Middlename", "Сергеевич");
    store.writeInteger("Common", "Requests", 1234);
}

void BM_StoreReadInteger(benchmark::State& state)
{
    BenchFolder folder;
    quorvel::FileRegistry registry(folder.file());
    quorvel::SettingsStore store(registry, quorvel::kProgramKey);
    fillStore(store);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.readInteger("Common", "Requests", 0));
}
BENCHMARK(BM_StoreReadInteger)->Unit(benchmark::kMicrosecond);

void BM_StoreDurableWrite(benchmark::State& state)
{
    BenchFolder folder;
    quorvel::FileRegistry registry(folder.file());
    quorvel::SettingsStore store(registry, quorvel::kProgramKey);
    fillStore(store);
    int value = 0;
    // Each pass writes a new number, so no write repeats the value already stored.
    for (auto _ : state)
        store.writeInteger("Common", "Requests", ++value);
}
// Wall time is used because a durable write mostly waits on the disk, which CPU time would not
// count.
BENCHMARK(BM_StoreDurableWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
