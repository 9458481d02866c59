#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The version is written once, in project(VERSION); every other place that
# names it must agree: the changelog's latest entry (and so the Debian
# package), the README's artefact names, the setup program's uninstall entry,
# and what a build wrote from it (AppStream release with its date and notes,
# manual page, the Windows version resource).
# $1 source folder; $2... build folders to check as well (Linux or Windows).
set -euo pipefail
src=${1:?usage: version_test.sh SOURCE [BUILD...]}
shift
errors=0
fail() {
  echo "version mismatch: $*" >&2
  errors=$((errors + 1))
}

version=$(sed -n 's/^project(quorvel VERSION \([^ )]*\).*/\1/p' "$src/CMakeLists.txt")
[ -n "$version" ] || { echo "no project(quorvel VERSION ...) in CMakeLists.txt" >&2; exit 1; }

head=$(head -n1 "$src/debian/changelog")
logged=$(sed -n '1s/^quorvel (\([^)]*\)).*/\1/p' "$src/debian/changelog")
[ "$logged" = "$version" ] || fail "debian/changelog's latest entry is '$head', project(VERSION) is $version"
trailer=$(grep -m1 '^ -- ' "$src/debian/changelog")
date=$(LC_ALL=C date -u -d "$(sed -E 's/.*  [A-Z][a-z]{2}, ([0-9]+ [A-Z][a-z]{2} [0-9]{4}) .*/\1/' <<<"$trailer")" +%F) \
  || fail "debian/changelog's latest trailer has no date: $trailer"

# Names of artefacts with a version in them, such as quorvel_1.0.0_amd64.deb.
while read -r named; do
  [ "$named" = "$version" ] || fail "README.md names version $named"
done < <(grep -oE 'quorvel[-_][0-9]+\.[0-9]+\.[0-9]+' "$src/README.md" | sed -E 's/^quorvel[-_]//')

grep -qF '"DisplayVersion" "${VERSION}"' "$src/resources/windows/quorvel.nsi" \
  || fail "the setup program's uninstall entry does not take the version it is given"

for build in "$@"; do
  checked=0
  metainfo=$(find "$build/linux" -name '*.metainfo.xml' 2>/dev/null | head -n1 || true)
  if [ -n "$metainfo" ]; then
    checked=1
    release=$(grep -m1 '<release ' "$metainfo")
    [[ $release == *"version=\"$version\""* ]] || fail "$metainfo: latest release is $release"
    [[ $release == *"date=\"$date\""* ]] || fail "$metainfo: release date is not the changelog's $date: $release"
    notes=$(sed -n '/<release /,/<\/release>/p' "$metainfo" | grep -c '<p>' || true)
    [ "$notes" -gt 0 ] || fail "$metainfo: the release says nothing of what changed"
    th=$(grep -m1 '^\.TH ' "$build/linux/quorvel.1")
    [ "$th" = ".TH QUORVEL 1 $date \"Quorvel $version\" \"User Commands\"" ] \
      || fail "$build/linux/quorvel.1: $th"
  fi
  rc=$build/src/app/quorvel.rc
  if [ -f "$rc" ]; then
    checked=1
    grep -qx "FILEVERSION ${version//./,},0" "$rc" || fail "$rc: $(grep FILEVERSION "$rc")"
    grep -qF "\"ProductVersion\", \"$version\"" "$rc" || fail "$rc: $(grep ProductVersion "$rc")"
    [ -f "$build/quorvel-$version-setup.exe" ] || fail "$build has no quorvel-$version-setup.exe"
  fi
  [ "$checked" = 1 ] || fail "$build: no build output to check"
done
[ "$errors" -eq 0 ] || exit 1
echo "version $version agrees everywhere"
