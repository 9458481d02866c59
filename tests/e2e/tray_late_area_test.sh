# SPDX-License-Identifier: MIT
# Autostart into the notification area with the area (trayer) started a
# second after the program, under a real window manager (openbox): the
# program first falls back to a minimised window, then shows its icon and
# moves into the area as soon as it appears; a window the user has restored
# meanwhile stays where it is.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_desktop.sh"
QUORVEL=$1
e2e_xembed_only

e2e_start_x
e2e_start_wm

launch_autostart() {
    e2e_quick_profile 0 0 0
    e2e_store AutoStartInTray=51
    e2e_launch "$QUORVEL"
    e2e_wait '[ "$(wm_state)" = Iconic ]' 20 || fail "no minimised window without an area (state '$(wm_state)')"
}

launch_autostart
sleep 1
e2e_start_tray
e2e_wait 'e2e_tray_icon >/dev/null' 10 || fail "no icon after the area appeared"
e2e_wait '[ "$(wm_state)" != Iconic ] && ! viewable' 10 || fail "window did not move into the area (state '$(wm_state)')"
e2e_double_click_icon
e2e_wait 'viewable' 5 || fail "double-click did not bring the window back"
echo "late area: icon shown, window moved in, double-click restored it"

kill "$PID" "$TRAYER_PID"
wait "$PID" "$TRAYER_PID" 2>/dev/null || true
launch_autostart
xdotool windowactivate --sync "$(main_window)"
e2e_wait 'viewable' 5 || fail "could not restore the minimised window"
e2e_start_tray
e2e_wait 'e2e_tray_icon >/dev/null' 10 || fail "no icon after the area appeared"
sleep 1
viewable || fail "a window the user restored moved into the area"
echo "late area: a window restored before the area came stayed on screen"
