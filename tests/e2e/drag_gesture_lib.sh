# SPDX-License-Identifier: MIT
# The window drag and the statistics gesture as a person does them with the
# mouse; shared by the legs with and without a window manager.

# Absolute position "X Y" of a window's client area.
window_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}

# Puts the pointer at ($2, $3) inside window $1's client area.
point_at() {
    local x y
    read -r x y < <(window_origin "$1")
    xdotool mousemove $((x + $2)) $((y + $3))
    sleep 0.05
}

# Drags with button $1 by ($2, $3) in small steps, as a hand does; the button
# stays down afterwards.
hold_and_drag() {
    xdotool mousedown "$1"
    sleep 0.08
    local steps=12 i
    for i in $(seq $steps); do
        xdotool mousemove_relative -- $(($2 / steps)) $(($3 / steps))
        sleep 0.02
    done
    sleep 0.2
}

# Fails unless window $1 moved from "$2" (an origin) by ($3, $4), give or
# take the drag distance that passes before a move starts.
expect_moved() {
    local x0 y0 x y
    read -r x0 y0 <<<"$2"
    read -r x y < <(window_origin "$1")
    local dx=$((x - x0 - $3)) dy=$((y - y0 - $4))
    if [ ${dx#-} -gt 12 ] || [ ${dy#-} -gt 12 ]; then
        echo "$5: window at $x,$y, expected about $((x0 + $3)),$((y0 + $4))"
        return 1
    fi
}

# Starts the program ($QUORVEL) and waits for its window: sets PID and WID.
start_quorvel() {
    e2e_launch "$QUORVEL"
    e2e_wait '[ -n "$(e2e_window_of $PID)" ]' 20 || { echo "no window"; return 1; }
    WID=$(e2e_window_of "$PID")
}

# Drags with button $1 from ($2, $3) in the main window by ($4, $5), checks
# that the window follows while held, releases, moves the pointer on and
# checks that the window stays.
drag_and_release() {
    local start
    start=$(window_origin "$WID")
    point_at "$WID" "$2" "$3"
    hold_and_drag "$1" "$4" "$5"
    expect_moved "$WID" "$start" "$4" "$5" "button $1 drag while held" || return 1
    xdotool mouseup "$1"
    sleep 0.2
    xdotool mousemove_relative -- 70 50
    sleep 0.3
    expect_moved "$WID" "$start" "$4" "$5" "after the release of button $1"
}

# Drags, a click and twelve right-clicks on the answer label; the twelfth
# opens the statistics window, whose "Сброс" is clicked with the mouse.
# Needs PID (the program), WID (its window) and a quick profile.
drag_gesture_leg() {
    local start
    # Left drag on the text panel, then a right drag on the answer label back
    # again: the window follows while the button is held and stops at its release.
    drag_and_release 1 200 100 96 60 || return 1
    drag_and_release 3 70 220 -96 -60 || return 1

    # A click moves nothing, even when the pointer moves on afterwards.
    start=$(window_origin "$WID")
    point_at "$WID" 200 100
    e2e_human_click 1
    xdotool mousemove_relative -- 50 30
    sleep 0.3
    expect_moved "$WID" "$start" 0 0 "after a click" || return 1

    # Twelve right-clicks with human timings: the twelfth opens the window.
    start=$(window_origin "$WID")
    point_at "$WID" 70 220
    local delays=(0.06 0.09 0.12) i
    for i in $(seq 12); do
        if statistics_window >/dev/null; then
            echo "statistics window open after $((i - 1)) right-clicks"; return 1
        fi
        xdotool mousedown 3
        sleep "${delays[$((i % 3))]}"
        xdotool mouseup 3
        sleep 0.15
    done
    e2e_wait 'statistics_window >/dev/null' 5 || { echo "no statistics window after 12 right-clicks"; return 1; }
    expect_moved "$WID" "$start" 0 0 "after the right-clicks" || return 1

    # Its buttons work with the mouse: "Сброс" resets, "OK" closes.
    local stats
    stats=$(statistics_window)
    point_at "$stats" 56 320
    e2e_human_click 1
    e2e_wait '[ "$(e2e_value Requests)" = 0 ] && [ "$(e2e_value Marker)" = 0 ]' 5 || {
        echo "Сброс did not reset: Requests=$(e2e_value Requests) Marker=$(e2e_value Marker)"; return 1; }
    point_at "$stats" 220 320
    e2e_human_click 1
    e2e_wait '! statistics_window >/dev/null' 5 || { echo "OK did not close the statistics window"; return 1; }

    # The main window takes clicks again: twelve more open the window once more.
    point_at "$WID" 70 220
    for i in $(seq 12); do e2e_human_click 3; sleep 0.1; done
    e2e_wait 'statistics_window >/dev/null' 5 || { echo "no statistics window after 24 right-clicks"; return 1; }
    xdotool windowfocus --sync "$(statistics_window)" key Return
    e2e_wait '! statistics_window >/dev/null' 5 || { echo "Enter did not close the statistics window"; return 1; }
}

statistics_window() {
    xdotool search --all --onlyvisible --pid "$PID" --name '^Инфо$' 2>/dev/null | head -n1 | grep .
}
