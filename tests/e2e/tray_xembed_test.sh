# SPDX-License-Identifier: MIT
# The icon in a real XEmbed notification area (trayer) under a real window
# manager ($2: openbox, the default, or metacity), clicked with human
# timing: while the first session and the information window are modal its
# double-click restores and its menu opens, "Закрыть" there ends the program
# with exit code 0 and a whole store, and before the language is chosen it
# brings the localisation dialog forward.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_desktop.sh"
source "$(dirname "$0")/drag_gesture_lib.sh"
QUORVEL=$1
WM=${2:-openbox}
e2e_xembed_only
MAIN=494x249

e2e_start_x
e2e_start_wm "$WM" --sm-disable || fail "$WM did not come up"
e2e_start_tray

launch() {
    e2e_launch "$QUORVEL"
    e2e_wait '[ -n "$(e2e_window_of $PID)" ]' 20 || fail "no window"
    e2e_wait_icon || fail "no icon in the notification area"
}

click_icon() { e2e_click_at "$ICON_X" "$ICON_Y" "$1"; }

# Right-clicks the icon, then picks the menu's last item, "Закрыть".
close_from_menu() {
    local before menu
    before=$(xdotool search --onlyvisible --pid "$PID" | sort)
    click_icon 3
    e2e_wait '[ -n "$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --pid $PID | sort))" ]' 5 ||
        fail "the icon's menu did not open ($1)"
    menu=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --pid "$PID" | sort) | head -n1)
    # A person looks at the menu before picking an item.
    sleep 0.3
    eval "$(xdotool getwindowgeometry --shell "$menu")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 12))
    sleep 0.1
    e2e_human_click 1
}

expect_clean_exit() {
    e2e_wait '! kill -0 $PID 2>/dev/null' 10 || fail "still running after Закрыть ($1)"
    local code=0
    wait "$PID" || code=$?
    [ "$code" -eq 0 ] || fail "exit code $code ($1)"
    head -n1 "$REG" | grep -q '^Windows Registry Editor Version 5.00' || fail "store not whole ($1)"
}

# First session: before the language is chosen, a double-click brings the
# localisation dialog forward and shows no main window.
e2e_profile
launch
DIALOG=$(e2e_window_of "$PID")
e2e_double_click_icon "$ICON_X" "$ICON_Y"
sleep 0.5
[ -z "$(e2e_windows_sized "$PID" "$MAIN")" ] || fail "main window shown before the language was chosen"
[ "$(xdotool getactivewindow)" = "$DIALOG" ] || fail "localisation dialog not in front after a double-click"
# After the choice the main window is modal; the icon still restores it, and
# its menu opens and closes the program.
xdotool windowfocus --sync "$DIALOG" key Return
e2e_wait '[ "$(e2e_value Started)" = 1 ]' 10 || fail "main window not set up"
# Minimised by the window manager it goes to the area; a single click leaves
# it there and a double-click brings it back.
e2e_wait '[ -n "$(e2e_windows_sized $PID $MAIN)" ]' 10 || fail "no main window"
xdotool windowminimize "$(e2e_windows_sized "$PID" "$MAIN" | head -n1)"
e2e_wait '[ -z "$(e2e_windows_sized $PID $MAIN)" ]' 5 || fail "minimise did not hide the window"
click_icon 1
sleep 0.8
[ -z "$(e2e_windows_sized "$PID" "$MAIN")" ] || fail "a single click restored the window"
e2e_double_click_icon "$ICON_X" "$ICON_Y"
e2e_wait '[ -n "$(e2e_windows_sized $PID $MAIN)" ]' 5 || fail "double-click did not restore the modal window"
sleep 0.5
close_from_menu "first session"
expect_clean_exit "first session"
[ "$(e2e_value Location)" = Russia ] && [ "$(e2e_value Started)" = 1 ] || fail "first session's values lost"
echo "first session: localisation dialog forward, double-click restored, menu opened, Закрыть ended the program"

# First session with the statistics window open over the modal main window:
# the main window goes to the area and comes back under the dialog, which
# still takes the input: a click on the main window's start button starts no
# answer run, the dialog's OK works with the mouse, and "Закрыть" then ends
# the program.
rm -f "$REG"
launch
xdotool windowfocus --sync "$(xdotool search --onlyvisible --pid "$PID" --name '^Localisation' | head -n1)" key Return
e2e_wait '[ -n "$(e2e_windows_sized $PID $MAIN)" ]' 10 || fail "no main window"
MAIN_ID=$(e2e_windows_sized "$PID" "$MAIN" | head -n1)
e2e_wait '[ "$(e2e_value Started)" = 1 ]' 10 || fail "main window not set up"
# The start-up index display of a first run is over once the start button can be pressed.
sleep 1.5
# While the main window is modal, resting the pointer on the icon shows its tooltip.
before=$(xdotool search --onlyvisible --pid "$PID" | sort)
xdotool mousemove $((ICON_X - 3)) "$ICON_Y" sleep 0.1 mousemove "$ICON_X" "$ICON_Y"
e2e_wait '[ -n "$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --pid $PID | sort))" ]' 5 ||
    fail "no tooltip on the icon while the main window is modal"
TIP=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --pid "$PID" | sort) | head -n1)
point_at "$MAIN_ID" 70 220
e2e_wait '[ -z "$(xwininfo -id $TIP 2>/dev/null | grep IsViewable)" ]' 5 || fail "the tooltip stayed after the pointer left"
point_at "$MAIN_ID" 70 220
for _ in $(seq 12); do e2e_human_click 3; sleep 0.1; done
e2e_wait '[ -n "$(xdotool search --onlyvisible --name "^Инфо$" 2>/dev/null)" ]' 10 ||
    fail "statistics window did not open"
# Out of the way of the main window's start button.
xdotool windowmove "$(xdotool search --onlyvisible --name "^Инфо$" | head -n1)" 740 400
xdotool windowminimize "$MAIN_ID"
e2e_wait '[ -z "$(e2e_windows_sized $PID $MAIN)" ]' 5 || fail "minimise did not hide the main window"
e2e_double_click_icon "$ICON_X" "$ICON_Y"
e2e_wait '[ -n "$(e2e_windows_sized $PID $MAIN)" ]' 5 || fail "double-click did not restore the first session"
e2e_wait '[ -n "$(xdotool search --onlyvisible --name "^Инфо$" 2>/dev/null)" ]' 5 ||
    fail "statistics window gone after the restore"
sleep 0.3
point_at "$MAIN_ID" 250 28
e2e_human_click 1
sleep 1
case "$(e2e_value Requests)" in "" | 0) ;; *) fail "the start button under the dialog started a run" ;; esac
INFO=$(xdotool search --onlyvisible --name "^Инфо$" 2>/dev/null | head -n1) || true
[ -n "$INFO" ] || fail "statistics window closed by a click on the main window"
point_at "$INFO" 220 320
e2e_human_click 1
e2e_wait '[ -z "$(xdotool search --onlyvisible --name "^Инфо$" 2>/dev/null)" ]' 5 ||
    fail "the statistics window's OK did nothing after the restore"
sleep 0.3
close_from_menu "first session after a restore"
expect_clean_exit "first session after a restore"
echo "first session: restored under the statistics window, which kept the input; Закрыть ended the program"

# The information window is modal; "Закрыть" dismisses it and ends the program.
e2e_quick_profile 5 2 3
launch
e2e_wait '[ -n "$(e2e_windows_sized $PID $MAIN)" ]' 10 || fail "no main window"
eval "$(xdotool getwindowgeometry --shell "$(e2e_windows_sized "$PID" "$MAIN" | head -n1)")"
xdotool mousemove $((X + 384)) $((Y + 28))
sleep 0.1
e2e_human_click 1
e2e_wait '[ -n "$(xdotool search --onlyvisible --name "^Информация$" 2>/dev/null)" ]' 10 ||
    fail "information window did not open"
# With the information window minimised, a single click on the icon leaves it
# so and a double-click brings it back.
INFO=$(xdotool search --onlyvisible --name "^Информация$" | head -n1)
sleep 0.3
xdotool windowminimize "$INFO"
e2e_wait '[ -z "$(xdotool search --onlyvisible --name "^Информация$" 2>/dev/null)" ]' 5 ||
    fail "could not minimise the information window"
click_icon 1
sleep 0.8
[ -z "$(xdotool search --onlyvisible --name "^Информация$" 2>/dev/null)" ] ||
    fail "a single click brought the information window back"
e2e_double_click_icon "$ICON_X" "$ICON_Y"
e2e_wait '[ -n "$(xdotool search --onlyvisible --name "^Информация$" 2>/dev/null)" ]' 5 ||
    fail "double-click did not bring the information window back"
[ -n "$(e2e_windows_sized "$PID" "$MAIN")" ] || fail "main window gone"
sleep 0.5
close_from_menu "information window"
expect_clean_exit "information window"
[ "$(e2e_value Requests)" = 5 ] && [ "$(e2e_value Started)" = 1 ] || fail "counters lost"
echo "information window: double-click restored it, menu opened, Закрыть ended the program"

# Exit behaviour 49: Esc hides the window, a double-click on the icon restores it.
e2e_quick_profile 0 0 0
e2e_store OnExit=49
launch
e2e_wait '[ -n "$(e2e_windows_sized $PID $MAIN)" ]' 10 || fail "no main window"
xdotool windowfocus --sync "$(e2e_windows_sized "$PID" "$MAIN" | head -n1)" key Escape
e2e_wait '[ -z "$(e2e_windows_sized $PID $MAIN)" ]' 5 || fail "Esc did not hide the window"
e2e_double_click_icon "$ICON_X" "$ICON_Y"
e2e_wait '[ -n "$(e2e_windows_sized $PID $MAIN)" ]' 5 || fail "double-click did not restore the window"
echo "double-click restored the hidden window"
