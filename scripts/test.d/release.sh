#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The committed sources released twice (scripts/release), in two folders, at
# two times, with another umask, time zone and locale: every artefact must
# come out the same, byte for byte; diffoscope names what differs. Then the
# Debian source and binary packages of the first run go through lintian
# (not one tag), install the same files as the CPack package, and pass their
# autopkgtest on this machine.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
scripts/deps.sh git diffoscope-minimal lintian autopkgtest xvfb xauth xdotool procps >&2
tmp=$(mktemp -d /tmp/quorvel-release-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
commit=$(git rev-parse HEAD)
version=$(sed -n 's/^project(quorvel VERSION \([^ )]*\).*/\1/p' CMakeLists.txt)
started=$SECONDS

# release <folder> <umask> <TZ> <locale>: a clean checkout of the commit there, released.
release() {
  local at=$SECONDS
  git init -q "$1"
  git -C "$1" fetch -q "$root" "$commit"
  git -C "$1" checkout -q --detach FETCH_HEAD
  (umask "$2" && cd "$1" && TZ=$3 LC_ALL=$4 LANG=$4 scripts/release) >"$tmp/$(basename "$(dirname "$1")").log" 2>&1 \
    || { tail -n 40 "$tmp/$(basename "$(dirname "$1")").log" >&2; echo "release: scripts/release failed in $1" >&2; exit 1; }
  echo "release: built in $1 in $((SECONDS - at)) s"
}
one=$tmp/one/quorvel
two=$tmp/second-folder-with-a-longer-name/quorvel
release "$one" 022 UTC C.UTF-8
release "$two" 077 Pacific/Chatham POSIX

(cd "$one/dist" && sha256sum -c --quiet SHA256SUMS) || { echo "release: SHA256SUMS does not check" >&2; exit 1; }
cat "$one/dist/SHA256SUMS"
if ! cmp -s "$one/dist/SHA256SUMS" "$two/dist/SHA256SUMS"; then
  while read -r sum file; do
    grep -qxF "$sum  $file" "$two/dist/SHA256SUMS" && continue
    echo "release: $file differs between the two builds:" >&2
    diffoscope --text - "$one/dist/$file" "$two/dist/$file" 2>&1 | head -n 80 >&2 || true
  done <"$one/dist/SHA256SUMS"
  exit 1
fi
echo "release: both builds gave the same $(wc -l <"$one/dist/SHA256SUMS") files"

deb=$one/build-release/debian
arch=$(dpkg --print-architecture)
# Not one tag, informational and pedantic ones included.
# The .changes brings the source, the binary and the debug symbols package.
lintian -I --pedantic "$deb/quorvel_${version}_$arch.changes" >"$tmp/lintian.log" || true
if [ -s "$tmp/lintian.log" ]; then
  cat "$tmp/lintian.log" >&2
  echo "release: lintian has tags for the Debian packages" >&2
  exit 1
fi
echo "release: lintian -I --pedantic finds nothing in the source and binary packages"

# The CPack package of the main build installs what the Debian package does.
DESTDIR=$tmp/cpack cmake --install build --prefix /usr >/dev/null
(cd "$tmp/cpack" && find . ! -type d | sed 's|^\.||' | sort) >"$tmp/cpack.files"
dpkg-deb -c "$deb/quorvel_${version}_$arch.deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\.||' | sort >"$tmp/deb.files"
diff -u "$tmp/deb.files" "$tmp/cpack.files" >&2 || { echo "release: the CPack package installs other files" >&2; exit 1; }
echo "release: CPack installs the same $(wc -l <"$tmp/deb.files") files"

# The installed package's own test, on this machine (it stays installed only
# when it was before).
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
installed=$(dpkg-query -W -f='${Status}' quorvel 2>/dev/null || true)
status=0
$sudo autopkgtest -q -B "$deb/quorvel_${version}_$arch.deb" "$deb/quorvel_$version.dsc" -- null >"$tmp/autopkgtest.log" 2>&1 || status=$?
[[ $installed == *"ok installed"* ]] || $sudo dpkg --purge quorvel >/dev/null 2>&1 || true
cat "$tmp/autopkgtest.log"
[ "$status" -eq 0 ] || { echo "release: autopkgtest failed ($status)" >&2; exit 1; }
echo "release: leg passed in $((SECONDS - started)) s"
