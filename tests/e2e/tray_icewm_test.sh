# SPDX-License-Identifier: MIT
# The program started before the window manager, as "quorvel & exec icewm"
# in a session script does, with autostart into the notification area: once
# icewm has adopted the window and its tray is up, the window moves into the
# tray, and a double-click on the icon brings it back.
source "$(dirname "$0")/e2e_lib.sh"
QUORVEL=$1
# A StatusNotifierItem host on the session bus would take the icon over D-Bus.
unset DBUS_SESSION_BUS_ADDRESS

fail() { echo "FAIL: $*"; exit 1; }


e2e_start_x
e2e_quick_profile 0 0 0
sed -i 's/"AutoStartInTray"="52"/"AutoStartInTray"="51"/' "$REG"
"$QUORVEL" >"$E2E_TMP/out.log" 2>&1 &
PID=$!
E2E_PIDS+=("$PID")
# Without a window manager the fallback minimise leaves the window mapped.
e2e_wait 'viewable' 20 || fail "no window before the window manager"
e2e_wait '[ "$(e2e_value Started)" = 1 ]' 10 || fail "main window not set up"

e2e_start_wm icewm || fail "icewm did not come up"
e2e_wait 'e2e_tray_icon >/dev/null' 20 || fail "no icon in icewm's tray"
e2e_wait '! viewable' 10 || fail "the window did not move into the tray (state '$(wm_state)')"
read -r x y < <(e2e_tray_icon)
xdotool mousemove "$x" "$y" sleep 0.1 mousedown 1 sleep 0.09 mouseup 1 \
    sleep 0.1 mousedown 1 sleep 0.09 mouseup 1
e2e_wait 'viewable' 5 || fail "double-click did not bring the window back (state '$(wm_state)')"
sleep 1
viewable && [ "$(wm_state)" = Normal ] || fail "the window went away again after the restore (state '$(wm_state)')"
echo "started before icewm: the window moved into its tray once it was up, a double-click brought it back"
