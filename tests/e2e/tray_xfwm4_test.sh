# SPDX-License-Identifier: MIT
# Under xfwm4 with tint2's notification area (XEmbed), clicked with human
# timing: a plain session goes to the area and back; autostart into the area
# with tint2 started after the program falls back to a minimised window, moves
# into the area once it appears, and a double-click then brings it back to
# stay (xfwm4 drops the state of a window it withdraws; the window must not be
# minimised again on its way back).
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_desktop.sh"
source "$(dirname "$0")/e2e_bus.sh"
QUORVEL=$1

e2e_start_x
# xfwm4 reads its settings over a session bus and ends without one; a bus of
# its own has no StatusNotifierItem watcher, so the icon stays on XEmbed.
e2e_start_session_bus >"$E2E_TMP/why" || fail "$(cat "$E2E_TMP/why")"
e2e_start_wm xfwm4 --compositor=off || fail "xfwm4 did not come up"

# A first run: the localisation dialog's client area is centred on the work
# area once xfwm4 has framed it.
e2e_profile
e2e_launch "$QUORVEL"
e2e_wait 'xdotool search --onlyvisible --pid $PID --name "^Localisation" >/dev/null' 20 ||
    fail "no localisation dialog"
DIALOG=$(xdotool search --onlyvisible --pid "$PID" --name '^Localisation' | head -n1)
e2e_wait 'e2e_centred $DIALOG' 5 || fail "localisation dialog off the centre by $(e2e_off_centre "$DIALOG")"
# A request for full screen (xfwm4 offers it for any window) leaves the
# fixed-size dialog as it is, or gives it back at once.
wmctrl -i -r "$DIALOG" -b add,fullscreen
sized() { xwininfo -id "$DIALOG" | grep -q 'Width: 265' && xwininfo -id "$DIALOG" | grep -q 'Height: 173'; }
unfull() { ! xprop -id "$DIALOG" _NET_WM_STATE | grep -q FULLSCREEN; }
# Give xfwm4 the time to act on the request before looking.
e2e_wait '! sized || ! unfull' 2 || true
e2e_wait 'sized && unfull' 5 || fail "the localisation dialog went full screen: $(xwininfo -id "$DIALOG" | grep -E 'Width|Height' | tr -s ' ' | tr '\n' ' ')"
kill "$PID"
wait "$PID" 2>/dev/null || true
echo "localisation dialog centred on the work area, and it stays its size when asked for full screen"

# A plain session, the area there from the start: Esc under exit behaviour 49
# hides the window, a double-click on the icon brings it back.
e2e_quick_profile 0 0 0
e2e_start_tint2
e2e_store OnExit=49
e2e_launch "$QUORVEL"
e2e_wait 'viewable' 20 || fail "no main window"
e2e_wait 'e2e_tray_icon >/dev/null' 20 || fail "no icon in tint2"
xdotool windowfocus --sync "$(main_window)" key Escape
e2e_wait '! viewable' 5 || fail "Esc did not hide the window"
e2e_double_click_icon
e2e_wait 'viewable' 5 || fail "double-click did not restore the window"
echo "plain session: Esc hid the window, a double-click on the icon restored it"
kill "$PID" "$TINT2_PID"
wait "$PID" "$TINT2_PID" 2>/dev/null || true

# Autostart into the area, the area coming later.
e2e_quick_profile 0 0 0
e2e_store AutoStartInTray=51
e2e_launch "$QUORVEL"
e2e_wait '[ "$(wm_state)" = Iconic ]' 20 || fail "no minimised window without an area (state '$(wm_state)')"
e2e_start_tint2
e2e_wait 'e2e_tray_icon >/dev/null' 20 || fail "no icon after the area appeared"
e2e_wait '[ "$(wm_state)" != Iconic ] && ! viewable' 10 || fail "window did not move into the area (state '$(wm_state)')"
e2e_double_click_icon
e2e_wait 'viewable' 5 || fail "double-click did not bring the window back (state '$(wm_state)')"
sleep 1
viewable && [ "$(wm_state)" = Normal ] || fail "the window went away again after the restore (state '$(wm_state)')"
echo "late area: window moved in, a double-click brought it back to stay"
