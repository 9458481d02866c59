#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds the core, the platform layer and the core tests for Windows
# with mingw-w64 in build-win/ and runs the tests under Wine, in a fresh Wine
# prefix that is thrown away afterwards.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/deps.sh g++-mingw-w64-x86-64-posix wine64 wine googletest cmake make

cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DQUORVEL_BUILD_APP=OFF -DQUORVEL_BUILD_BENCH=OFF >/dev/null
cmake --build build-win -j2 >build-win/build.log 2>&1 || { tail -n 40 build-win/build.log; exit 1; }

prefix=$(mktemp -d /tmp/quorvel-wine-XXXXXX)
export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and asking for them waits on a dialog.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT

started=$(date +%s)
# One server for every test program, so only the first start pays for it.
wineserver -p
wineboot --init >build-win/wineboot.log 2>&1 || { cat build-win/wineboot.log; exit 1; }
echo "windows: Wine prefix ready in $(($(date +%s) - started)) s"

cd build-win
status=0
ctest --output-on-failure -j2 --timeout 300 >ctest.log 2>&1 || status=$?
grep -E 'tests passed|tests failed|\*\*\*Failed|Timeout|Not Run' ctest.log || true
if [ "$status" -ne 0 ]; then
  grep -E -B 2 -A 12 '\[  FAILED  \]|Failure$' ctest.log | head -n 120 || true
  echo "windows: FAILED"
  exit 1
fi
