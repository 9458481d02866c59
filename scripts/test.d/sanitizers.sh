#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the core and the app with AddressSanitizer and UBSan in build-asan/
# and runs their tests; any sanitizer report fails the leg.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/deps.sh qt6-base-dev qt6-multimedia-dev libjpeg62-turbo-dev libfontconfig-dev cmake g++ make libgtest-dev

flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DQUORVEL_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j2 >build-asan/build.log 2>&1 || { tail -n 40 build-asan/build.log; exit 1; }

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0:exitcode=86:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=87"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp"
cd build-asan
status=0
ctest -R '^(core|platform|app)\.' -j2 --output-on-failure --timeout 600 >ctest.log 2>&1 || status=$?
grep -E 'tests passed|tests failed|\*\*\*Failed|Exception|Timeout' ctest.log || true
reports=$(grep -cE '^(==[0-9]+==ERROR|SUMMARY: (Address|Leak|Undefined)|.*runtime error:)' ctest.log || true)
echo "sanitizers: $reports reports"
if [ "$status" -ne 0 ] || [ "$reports" -ne 0 ]; then
  grep -E -A 30 '==[0-9]+==ERROR|runtime error:' ctest.log | head -n 120 || true
  echo "sanitizers: FAILED"
  exit 1
fi
echo "sanitizers: passed"
