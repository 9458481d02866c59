# SPDX-License-Identifier: MIT
# The desktop entry's StartupWMClass is a WM_CLASS string the running program sets,
# so docks and launchers tie its windows to the entry.
# $1 program, $2 desktop entry.
source "$(dirname "$0")/layout_lib.sh"
source "$(dirname "$0")/../e2e/e2e_lib.sh"
program=$1 entry=$2

wanted=$(entry_value "$entry" StartupWMClass)
[ -n "$wanted" ] || fail "no StartupWMClass in $entry"
e2e_start_x
e2e_profile
"$program" &
pid=$!
E2E_PIDS+=("$pid")
e2e_wait '[ -n "$(e2e_window_of "$pid")" ]' 20 || fail "no window appeared"
wm_class=$(xprop -id "$(e2e_window_of "$pid")" WM_CLASS)
echo "$wm_class"
grep -Fq "\"$wanted\"" <<<"$wm_class" || fail "StartupWMClass=$wanted is not in $wm_class"
