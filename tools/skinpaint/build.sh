#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Rebuilds every picture, icon and the click sound under resources/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

g++ -std=c++20 -O2 -Wall -Wextra -o "$work/skinpaint" \
  "$here/main.cpp" "$here/paint.cpp" "$here/scenes.cpp" "$here/sound.cpp" -ljpeg
"$work/skinpaint" "$root/resources" "$@"

if [ $# -eq 0 ]; then
  for size in 16 24 32 48 61 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$root/resources/icons/quorvel.svg" \
      -o "$root/resources/icons/quorvel-$size.png"
  done
  "$root/tools/make_ico.py" "$root/resources/icons/quorvel.ico" \
    "$root"/resources/icons/quorvel-{16,24,32,48,64,128,256}.png
fi
