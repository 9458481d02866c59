# SPDX-License-Identifier: MIT
# Under KWin (X11) with tint2's notification area (XEmbed), clicked with human
# timing. KWin gives every dialog a minimise button: of the dialogs' Motif
# hints it reads the missing close function but not the missing minimise
# one, and a fixed size or the dialog type does not stop it. A first session
# whose dialog is minimised through that button comes back whole from the
# icon: the localisation dialog before the language is chosen, and later the
# statistics window with the main window it holds modal, which KWin
# minimises along with it. The dialogs keep the frame they ask for otherwise
# (no close, maximise or resize) and sit on the centre of the work area.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_desktop.sh"
source "$(dirname "$0")/e2e_bus.sh"
source "$(dirname "$0")/drag_gesture_lib.sh"
QUORVEL=$1
MAIN=494x249

e2e_start_x
e2e_profile
# KWin needs a session bus.
e2e_start_session_bus >"$E2E_TMP/why" || fail "$(cat "$E2E_TMP/why")"
e2e_start_kwin || fail "KWin did not come up"
e2e_start_tint2
# The panel's strut is in the work area once KWin has taken it.
e2e_wait 'xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= 0, 0, 1024, 7[0-5][0-9]"' 20 || fail "no tint2 panel"

launch() {
    e2e_launch "$QUORVEL"
    e2e_wait_icon 20 || fail "no icon in tint2"
}

# The frame KWin gives dialog $2 (its id in $1): on the centre of the work
# area, and no close, maximise or resize among the actions it allows.
check_dialog() {
    local actions
    e2e_wait "e2e_centred $1" 5 || fail "\"$2\" is off the centre by $(e2e_off_centre "$1")"
    e2e_wait "xprop -id $1 _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MOVE" 5 ||
        fail "KWin allows \"$2\" no move"
    actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)
    ! grep -Eq '_NET_WM_ACTION_(CLOSE|MAXIMIZE|RESIZE)' <<<"$actions" || fail "KWin offers for \"$2\": $actions"
}

# Presses the minimise button in KWin's title bar of window $1, the only
# button at its right end (a dialog has no close or maximise button).
minimise_by_button() {
    local left right top bottom x y
    IFS=', ' read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')
    read -r x y < <(window_origin "$1")
    local width
    width=$(xwininfo -id "$1" | awk '/Width:/ {print $NF}')
    xdotool mousemove $((x + width + right - top / 2)) $((y - top / 2))
    sleep 0.1
    e2e_human_click 1
}

# First session, the localisation dialog minimised through KWin's button
# before the language is chosen: a double-click on the icon brings it back.
launch
e2e_wait 'named_window "Localisation / Локализация" >/dev/null' 10 || fail "no localisation dialog"
DIALOG=$(named_window "Localisation / Локализация")
check_dialog "$DIALOG" "Localisation / Локализация"
e2e_wait "xprop -id $DIALOG _NET_FRAME_EXTENTS | grep -q =" 5 || fail "KWin did not frame the localisation dialog"
minimise_by_button "$DIALOG"
e2e_wait '[ "$(state_of $DIALOG)" = Iconic ]' 5 || fail "the minimise button did not minimise the localisation dialog"
e2e_double_click_icon "$ICON_X" "$ICON_Y"
e2e_wait '[ "$(state_of $DIALOG)" = Normal ]' 5 || fail "double-click did not bring the localisation dialog back"
xdotool windowfocus --sync "$DIALOG" key Return
e2e_wait '[ -n "$(e2e_windows_sized $PID $MAIN)" ]' 10 || fail "no main window after the language was chosen"
MAIN_ID=$(e2e_windows_sized "$PID" "$MAIN" | head -n1)
echo "first session: the localisation dialog came back from its minimise button through the icon"

# Twelve right-clicks on the answer label open the statistics window: sets INFO.
open_statistics() {
    point_at "$MAIN_ID" 70 220
    for _ in $(seq 12); do e2e_human_click 3; sleep 0.1; done
    e2e_wait 'named_window "Инфо" >/dev/null' 10 || fail "statistics window did not open"
    INFO=$(named_window "Инфо")
    check_dialog "$INFO" "Инфо"
}

# A double-click on the icon brings the statistics window and the main window
# back, and the window's OK then closes it with the mouse.
restore_statistics() {
    e2e_double_click_icon "$ICON_X" "$ICON_Y"
    e2e_wait '[ "$(state_of $INFO)" = Normal ] && [ "$(state_of $MAIN_ID)" = Normal ]' 5 ||
        fail "double-click left the statistics window '$(state_of "$INFO")', the main window '$(state_of "$MAIN_ID")'"
    sleep 0.3
    point_at "$INFO" 220 320
    e2e_human_click 1
    e2e_wait '! named_window "Инфо" >/dev/null' 5 || fail "the statistics window's OK did nothing after the restore"
}

# The statistics window over the modal main window, minimised through its
# button: KWin takes the main window along; both come back from the icon.
e2e_wait '[ "$(e2e_value Started)" = 1 ]' 10 || fail "main window not set up"
# The start-up index display of a first run is over once the start button can be pressed.
sleep 1.5
open_statistics
e2e_wait "xprop -id $INFO _NET_FRAME_EXTENTS | grep -q =" 5 || fail "KWin did not frame the statistics window"
minimise_by_button "$INFO"
e2e_wait '[ "$(state_of $INFO)" = Iconic ]' 5 || fail "the minimise button did not minimise the statistics window"
restore_statistics
echo "first session: the statistics window and the main window came back from its minimise button through the icon"

# The main window minimised with the dialog open over it comes back under it.
open_statistics
xdotool windowminimize "$MAIN_ID"
e2e_wait '[ -z "$(e2e_windows_sized $PID $MAIN)" ]' 5 || fail "minimise did not hide the main window"
restore_statistics
kill -0 "$PID" || fail "the program ended"
echo "first session: the main window minimised under the statistics window came back with it through the icon"
