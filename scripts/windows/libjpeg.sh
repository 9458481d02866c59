#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds libjpeg-turbo for 64-bit Windows as a static library from the Debian
# source of the libjpeg the Linux build uses, so both decode alike, and keeps
# it in a cache folder. Prints that folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/windows/common.sh"
"$root/scripts/deps.sh" g++-mingw-w64-x86-64-posix cmake ninja-build dpkg-dev xz-utils nasm \
  libjpeg62-turbo-dev >&2

version=$(dpkg-query -W -f='${source:Version}' libjpeg62-turbo-dev)
toolchain="$root/cmake/mingw-w64.cmake"
options=(-DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=OFF -DENABLE_STATIC=ON
  -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF -DWITH_SIMD=ON -DCMAKE_ASM_NASM_COMPILER=nasm)
key=$(build_key "$toolchain" "$version" "${options[@]}")
version_name=${version#*:}
prefix="$QUORVEL_CACHE/libjpeg-${version_name%%-*}-mingw-static-$key"
reuse_build "$prefix"
work="$QUORVEL_CACHE/libjpeg-build-$key"
src=$(debian_source libjpeg-turbo "$version" "$work")
cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >"$work/configure.log" 2>&1 \
  || { tail -n 40 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" --target jpeg-static >"$work/build.log" 2>&1 \
  || { tail -n 40 "$work/build.log" >&2; exit 1; }
mkdir -p "$prefix/lib" "$prefix/include"
cp "$work/build/libjpeg.a" "$prefix/lib/"
cp "$src/jpeglib.h" "$src/jmorecfg.h" "$src/jerror.h" "$work/build/jconfig.h" "$prefix/include/"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
