# SPDX-License-Identifier: MIT
# The installed program finds its click-sound module where the install put it,
# and only loads it at the first click.
# $1 build folder, $2 click-sound module folder relative to the prefix.
source "$(dirname "$0")/layout_lib.sh"
source "$(dirname "$0")/../e2e/e2e_lib.sh"
build=$1 moduledir=$2
e2e_begin

prefix="$E2E_TMP/prefix"
cmake --install "$build" --prefix "$prefix" >"$E2E_TMP/install.log" ||
    { cat "$E2E_TMP/install.log"; fail "cmake --install failed"; }
module="$prefix/$moduledir/quorvel_sound.so"
[ -f "$module" ] || fail "no module at $module"

e2e_start_x
e2e_quick_profile 0 0 0
"$prefix/bin/quorvel" &
pid=$!
E2E_PIDS+=("$pid")
e2e_wait '[ -n "$(e2e_window_of "$pid")" ]' 20 || fail "no window appeared"
grep -qF quorvel_sound.so "/proc/$pid/maps" && fail "the module was loaded before any click"

# The "+" button clicks without starting anything.
xdotool mousemove --window "$(e2e_window_of "$pid")" 40 28
e2e_human_click 1
e2e_wait 'grep -qF "$module" "/proc/$pid/maps"' 10 ||
    fail "no $module in the program's memory after a click:
$(grep -F quorvel_sound "/proc/$pid/maps" || true)"
echo "click-sound module OK"
