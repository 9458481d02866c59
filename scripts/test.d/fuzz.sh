#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the registry-file fuzz target with clang in build-fuzz/ and runs it
# on a copy of the seed corpus. FUZZ_SECONDS (default 60) sets the length.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/deps.sh clang cmake make
if ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  scripts/deps.sh libclang-rt-14-dev
fi

cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j2 >build-fuzz/build.log 2>&1 || { tail -n 40 build-fuzz/build.log; exit 1; }

work=build-fuzz/run
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
cp fuzz/corpus/* "$work/corpus/"
status=0
ASAN_OPTIONS="halt_on_error=1:detect_leaks=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
  build-fuzz/reg_file_fuzz -max_total_time="${FUZZ_SECONDS:-60}" -max_len=4096 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
  "$work/corpus" >"$work/fuzz.log" 2>&1 || status=$?
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/fuzz.log" | tail -n1)
crashes=$(find "$work/artifacts" -type f | wc -l)
echo "fuzz: ${runs:-0} runs, $crashes crashes"
if [ "$status" -ne 0 ] || [ "$crashes" -ne 0 ]; then
  grep -E -A 25 'reg_file_fuzz:|==[0-9]+==ERROR|runtime error:|deadly signal' "$work/fuzz.log" | head -n 80 || true
  find "$work/artifacts" -type f -print
  echo "fuzz: FAILED"
  exit 1
fi
