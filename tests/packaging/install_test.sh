# SPDX-License-Identifier: MIT
# cmake --install into a scratch prefix puts every file where the desktop needs it.
# $1 build folder, $2 application id, $3 click-sound module folder relative to the prefix.
source "$(dirname "$0")/layout_lib.sh"
build=$1 id=$2 moduledir=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cmake --install "$build" --prefix "$tmp/root/opt/quorvel" >"$tmp/install.log" ||
    { cat "$tmp/install.log"; fail "cmake --install failed"; }
check_layout "$tmp/root" /opt/quorvel "$id" "$moduledir"
echo "install layout OK"
