# SPDX-License-Identifier: MIT
# The program started before the window manager, as "quorvel & exec icewm"
# in a session script does, with autostart into the notification area: once
# icewm has adopted the window and its tray is up, the window moves into the
# tray, and a double-click on the icon brings it back.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_desktop.sh"
QUORVEL=$1
e2e_xembed_only

e2e_start_x
e2e_quick_profile 0 0 0
e2e_store AutoStartInTray=51
e2e_launch "$QUORVEL"
# Without a window manager the fallback minimise leaves the window mapped.
e2e_wait 'viewable' 20 || fail "no window before the window manager"
e2e_wait '[ "$(e2e_value Started)" = 1 ]' 10 || fail "main window not set up"

e2e_start_wm icewm || fail "icewm did not come up"
e2e_wait 'e2e_tray_icon >/dev/null' 20 || fail "no icon in icewm's tray"
e2e_wait '! viewable' 10 || fail "the window did not move into the tray (state '$(wm_state)')"
e2e_double_click_icon
e2e_wait 'viewable' 5 || fail "double-click did not bring the window back (state '$(wm_state)')"
sleep 1
viewable && [ "$(wm_state)" = Normal ] || fail "the window went away again after the restore (state '$(wm_state)')"
echo "started before icewm: the window moved into its tray once it was up, a double-click brought it back"
