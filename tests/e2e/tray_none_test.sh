# SPDX-License-Identifier: MIT
# A bare X server: no window manager and no notification area. Autostart
# into the area and the exit button under exit behaviour 49 fall back to a
# minimise, which without a window manager leaves the window on screen, so
# the program is never out of reach.
source "$(dirname "$0")/e2e_lib.sh"
QUORVEL=$1
unset DBUS_SESSION_BUS_ADDRESS
MAIN=494x249

e2e_start_x
e2e_quick_profile 0 0 0
e2e_store AutoStartInTray=51 OnExit=49
e2e_launch "$QUORVEL"
e2e_wait '[ "$(e2e_value Started)" = 1 ]' 20 || fail "main window not set up"
sleep 0.5
WID=$(e2e_windows_sized "$PID" "$MAIN" | head -n1)
[ -n "$WID" ] || fail "autostart without an area hid the window"
xdotool windowfocus --sync "$WID" key Escape
sleep 0.5
[ -n "$(e2e_windows_sized "$PID" "$MAIN")" ] || fail "Esc without an area hid the window"
kill -0 "$PID" || fail "program ended"
echo "without an area the window stayed on screen"
