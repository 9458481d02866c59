# SPDX-License-Identifier: MIT
# Under a real window manager ($2: openbox, the default, or metacity): the
# window drag, the statistics gesture with mouse clicks, the "+" menu, and
# the frames every dialog asks the window manager for.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_desktop.sh"
source "$(dirname "$0")/drag_gesture_lib.sh"
QUORVEL=$1
WM=${2:-openbox}

# Fixed in size to the window manager, never maximised or resized, and with
# a close button in its title bar only when $2 is 1; a dialog without one
# has its client area centred on the work area.
check_frame() {
    local w hints flags functions decorations
    e2e_wait "named_window '$1' >/dev/null" 10 || { echo "window \"$1\" did not open"; return 1; }
    w=$(named_window "$1")
    xprop -id "$w" WM_NORMAL_HINTS | awk '/minimum size/ {min=$(NF-2) "x" $NF} /maximum size/ {max=$(NF-2) "x" $NF}
        END {exit !(min != "" && min == max)}' || { echo "\"$1\" is resizable by its size hints"; return 1; }
    if xprop -id "$w" _NET_WM_ALLOWED_ACTIONS | grep -Eq '_NET_WM_ACTION_(MAXIMIZE|RESIZE)'; then
        echo "$WM lets \"$1\" be maximised or resized"; return 1
    fi
    hints=$(xprop -id "$w" _MOTIF_WM_HINTS | sed 's/.*= //')
    IFS=', ' read -r flags functions decorations _ <<<"$hints"
    # functions: resize 2, minimise 8, maximise 16, close 32; decorations:
    # resize handles 4, minimise 32, maximise 64.
    if (( (flags & 3) != 3 || (functions & 26) || (decorations & 100)
          || ((functions & 32) != 0) != $2 )); then
        echo "\"$1\" asks for the wrong frame: _MOTIF_WM_HINTS = $hints"; return 1
    fi
    [ "$2" = 1 ] || e2e_wait "e2e_centred $w" 5 || { echo "\"$1\" is off the centre by $(e2e_off_centre "$w")"; return 1; }
}

e2e_start_x
e2e_start_wm "$WM" --sm-disable || fail "$WM did not come up"
e2e_quick_profile 4 2 2

start_quorvel || exit 1
# The index display of eleven zero values ends within a second.
sleep 1.5

drag_gesture_leg || exit 1
echo "drag and gesture work under $WM"

# Each dialog's frame, opened the way a user opens it.
point_at "$WID" 70 220
for i in $(seq 12); do e2e_human_click 3; sleep 0.1; done
check_frame "Инфо" 0 || exit 1
xdotool windowfocus --sync "$(named_window "Инфо")" key Return

point_at "$WID" 380 28
e2e_human_click 1
check_frame "Информация" 0 || exit 1
xdotool windowfocus --sync "$(named_window "Информация")" key Escape
e2e_wait '! named_window "Информация" >/dev/null' 5

# The "+" menu opens (rolling) and its items work with the mouse.
point_at "$WID" 40 28
e2e_human_click 3
sleep 0.4
xdotool mousemove_relative -- 30 12
e2e_human_click 1
check_frame "Инициализатор" 0 || exit 1
point_at "$(named_window "Инициализатор")" 140 264
e2e_human_click 1
check_frame "Предупреждение" 1 || exit 1
xdotool windowfocus --sync "$(named_window "Предупреждение")" key Escape
e2e_wait '! named_window "Предупреждение" >/dev/null' 5
xdotool windowfocus --sync "$(named_window "Инициализатор")" key Return
e2e_wait '! named_window "Инициализатор" >/dev/null' 5

point_at "$WID" 40 28
e2e_human_click 3
sleep 0.4
xdotool mousemove_relative -- 30 34
e2e_human_click 1
check_frame "Персонализация" 0 || exit 1
xdotool windowfocus --sync "$(named_window "Персонализация")" key Return
e2e_wait '! named_window "Персонализация" >/dev/null' 5
kill -0 "$PID" || fail "program died"
kill "$PID"
wait "$PID" 2>/dev/null || true

# A first run starts with the localisation dialog.
rm -f "$REG"
start_quorvel || exit 1
check_frame "Localisation / Локализация" 0 || exit 1
echo "dialog frames are fixed under $WM"
