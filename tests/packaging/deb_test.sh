# SPDX-License-Identifier: MIT
# cpack -G DEB gives a package with computed library dependencies whose files
# land where the desktop entry points.
# $1 build folder, $2 application id, $3 version, $4 click-sound module folder
# relative to /usr.
source "$(dirname "$0")/layout_lib.sh"
build=$1 id=$2 version=$3 moduledir=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# With Makefiles CPack first builds the preinstall target, i.e. every target,
# tests included, while CTest may be running them. The Ninja generator has no
# such step, so naming it packages exactly what is already built.
cp "$build/CPackConfig.cmake" "$tmp/CPackConfig.cmake"
echo 'set(CPACK_CMAKE_GENERATOR Ninja)' >>"$tmp/CPackConfig.cmake"
cpack -G DEB --config "$tmp/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
    { cat "$tmp/cpack.log"; fail "cpack failed"; }
debs=("$tmp"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, got: ${debs[*]}"
deb=${debs[0]}
dpkg-deb -f "$deb"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quorvel ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is $(field Architecture)"
for f in Maintainer Section Homepage Description; do
    [ -n "$(field "$f")" ] || fail "no $f field"
done
# Only dpkg-shlibdeps can have put the Qt library there: nothing is written by hand.
grep -q 'libqt6widgets6' "$build/CPackConfig.cmake" && fail "libqt6widgets6 is named by hand"
depends=$(field Depends)
grep -Eq '(^|, )libqt6widgets6 \(>= [0-9]' <<<"$depends" || fail "Depends lacks libqt6widgets6: $depends"
# The click sound's module is scanned as well as the executable.
grep -Eq '(^|, )libqt6multimedia6 ' <<<"$depends" || fail "Depends lacks libqt6multimedia6: $depends"
grep -Eq '(^|, )libjpeg62-turbo( |,|$)' <<<"$depends" || fail "Depends lacks libjpeg62-turbo: $depends"

dpkg -x "$deb" "$tmp/root"
check_layout "$tmp/root" /usr "$id" "$moduledir"

# A new version needs its own changelog entry.
zcat "$tmp/root/usr/share/doc/quorvel/changelog.gz" >"$tmp/changelog"
logged=$(dpkg-parsechangelog -l "$tmp/changelog" -S Version)
[ "$logged" = "$version" ] || fail "the changelog's latest entry is $logged, not $version"

# Not a single lintian tag, informational and pedantic ones included.
status=0
lintian -I --pedantic --fail-on error,warning,info,pedantic "$deb" >"$tmp/lintian.log" || status=$?
cat "$tmp/lintian.log"
[ "$status" -eq 0 ] && [ ! -s "$tmp/lintian.log" ] || fail "lintian finds tags (exit status $status)"
echo "deb package OK"
