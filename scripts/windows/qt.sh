#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Qt for 64-bit Windows (qtbase: Core, Gui, Widgets, the Windows
# platform and style plugins) as DLLs with mingw-w64, from the Debian source
# package of the Qt the host tools come from, and keeps the result in a cache
# folder named after the Qt version and this configuration. Prints that folder.
# The first build takes about 30 minutes on two free cores (56 CPU-minutes);
# later runs reuse it in a second.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/windows/common.sh"
"$root/scripts/deps.sh" g++-mingw-w64-x86-64-posix cmake ninja-build dpkg-dev xz-utils \
  qt6-base-dev qt6-base-dev-tools >&2

# The Windows build's moc, rcc and uic are the host's, so both must be one version.
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
toolchain="$root/cmake/mingw-w64.cmake"
# Only what the program needs: no D-Bus, SQL, network, OpenGL, printing or XML.
# Debian's source drops the Wintab headers (no tablet events); Direct2D and
# DirectWrite 3 go together, and both stay out (GDI and DirectWrite remain).
options=(
  -DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=Release
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_optimize_full=OFF
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_xml=OFF -DFEATURE_testlib=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
  -DFEATURE_freetype=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_pdf=OFF
  -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
  -DFEATURE_mimetype_database=OFF
)
key=$(build_key "$toolchain" "$version" "${options[@]}")
prefix="$QUORVEL_CACHE/qt-${version%%+*}-mingw-shared-$key"
reuse_build "$prefix"

work="$QUORVEL_CACHE/qt-build-$key"
src=$(debian_source qt6-base "$version" "$work")

echo "windows/qt.sh: building Qt $version for Windows in $work (log: $work/build.log)" >&2
started=$(date +%s)
cmake -S "$src" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQUORVEL_MINGW_STATIC_RUNTIME=OFF \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >"$work/configure.log" 2>&1 \
  || { tail -n 40 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" 2>&1 \
  || { grep -E -B 3 -A 12 'error|FAILED' "$work/build.log" | head -n 80 >&2; exit 1; }
cmake --install "$work/build" >"$work/install.log" 2>&1 || { tail -n 20 "$work/install.log" >&2; exit 1; }
touch "$prefix/.complete"
echo "windows/qt.sh: built in $(($(date +%s) - started)) s" >&2
rm -rf "$work"
echo "$prefix"
