# SPDX-License-Identifier: MIT
# Autostart into the notification area with the area (trayer) started a
# second after the program, under a real window manager (openbox): the
# program first falls back to a minimised window, then shows its icon and
# moves into the area as soon as it appears; a window the user has restored
# meanwhile stays where it is.
source "$(dirname "$0")/e2e_lib.sh"
QUORVEL=$1
# A StatusNotifierItem host on the session bus would take the icon over D-Bus.
unset DBUS_SESSION_BUS_ADDRESS

e2e_start_x
e2e_start_wm

fail() { echo "FAIL: $*"; exit 1; }

viewable() { xwininfo -id "$(main_window)" 2>/dev/null | grep -q 'IsViewable'; }

launch_autostart() {
    e2e_quick_profile 0 0 0
    sed -i 's/"AutoStartInTray"="52"/"AutoStartInTray"="51"/' "$REG"
    "$QUORVEL" >"$E2E_TMP/out.log" 2>&1 &
    PID=$!
    E2E_PIDS+=("$PID")
    e2e_wait '[ "$(wm_state)" = Iconic ]' 20 || fail "no minimised window without an area (state '$(wm_state)')"
}

launch_autostart
sleep 1
e2e_start_tray
e2e_wait 'e2e_tray_icon >/dev/null' 10 || fail "no icon after the area appeared"
e2e_wait '[ "$(wm_state)" != Iconic ] && ! viewable' 10 || fail "window did not move into the area (state '$(wm_state)')"
read -r x y < <(e2e_tray_icon)
xdotool mousemove "$x" "$y" sleep 0.1 mousedown 1 sleep 0.09 mouseup 1 \
    sleep 0.1 mousedown 1 sleep 0.09 mouseup 1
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
