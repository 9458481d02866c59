# SPDX-License-Identifier: MIT
# Checks an installed tree: exactly the expected files, and a desktop entry
# whose Exec and Icon lead to installed files.
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Value of key $2 in the [Desktop Entry] group of file $1.
entry_value() {
    sed -n '/^\[Desktop Entry\]/,/^\[/p' "$1" | sed -n "s/^$2=//p" | head -n1
}

# Width and height of PNG file $1, as "WxH".
png_size() {
    local b
    read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
    echo "$(((b[0] << 24) + (b[1] << 16) + (b[2] << 8) + b[3]))x$(((b[4] << 24) + (b[5] << 16) + (b[6] << 8) + b[7]))"
}

# $1 root folder, $2 prefix inside it (/usr), $3 application id, $4 click-sound
# module folder relative to the prefix.
check_layout() {
    local root=$1 prefix=$2 id=$3 moduledir=$4
    local base="$root$prefix"
    local sizes="16 24 32 48 64 128 256"

    local expected=(
        "bin/quorvel"
        "$moduledir/quorvel_sound.so"
        "share/applications/$id.desktop"
        "share/metainfo/$id.metainfo.xml"
        "share/icons/hicolor/scalable/apps/$id.svg"
        "share/doc/quorvel/copyright"
        "share/doc/quorvel/changelog.gz"
        "share/man/man1/quorvel.1.gz"
    )
    local size
    for size in $sizes; do
        expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
    done
    local want got
    want=$(printf '%s\n' "${expected[@]}" | sort)
    got=$(cd "$root" && find . -type f -o -type l | sed "s#^\.$prefix/##" | sort)
    [ "$got" = "$want" ] || fail "installed files differ from the expected list:
$(diff <(echo "$want") <(echo "$got") || true)"

    [ -x "$base/bin/quorvel" ] || fail "bin/quorvel is not executable"
    for size in $sizes; do
        local png="$base/share/icons/hicolor/${size}x${size}/apps/$id.png"
        [ "$(png_size "$png")" = "${size}x${size}" ] ||
            fail "$png is $(png_size "$png"), not ${size}x${size}"
    done
    grep -q '<svg' "$base/share/icons/hicolor/scalable/apps/$id.svg" || fail "scalable icon is no SVG"
    grep -q '^License: Expat$' "$base/share/doc/quorvel/copyright" || fail "copyright does not give the licence"

    local entry="$base/share/applications/$id.desktop"
    desktop-file-validate "$entry" || fail "installed desktop entry does not validate"
    local exec icon
    exec=$(entry_value "$entry" Exec)
    exec=${exec%% *}
    case $exec in
        /*) [ -x "$root$exec" ] || fail "Exec=$exec is not an installed program" ;;
        *) [ -x "$base/bin/$exec" ] || fail "Exec=$exec is not in the installed bin folder" ;;
    esac
    icon=$(entry_value "$entry" Icon)
    [ "$icon" = "$id" ] || fail "Icon=$icon is not the application id $id"
    [ -f "$base/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "Icon=$icon has no 48x48 theme icon"
    [ -f "$base/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "Icon=$icon has no scalable theme icon"

    local meta="$base/share/metainfo/$id.metainfo.xml"
    grep -q "<id>$id</id>" "$meta" || fail "metainfo id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" ||
        fail "metainfo does not launch $id.desktop"
    local binary
    binary=$(sed -n 's#.*<binary>\(.*\)</binary>.*#\1#p' "$meta")
    [ -n "$binary" ] && [ -x "$base/bin/$binary" ] || fail "metainfo binary '$binary' is not installed"
}
