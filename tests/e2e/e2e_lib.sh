# SPDX-License-Identifier: MIT
# The core of the end-to-end legs: a private X server and profile, the
# program's launch and end, waits, human clicks and `fail`. Sourcing defines
# functions only; the leg's first e2e_start_x or e2e_profile (or an explicit
# e2e_begin) makes the private folder and the clean-up. The desktop parts
# (e2e_desktop.sh, e2e_wayland.sh, e2e_bus.sh) and the screen reader
# (e2e_reader.sh) build on this one.
set -euo pipefail

# Makes the private folder E2E_TMP, its font configuration and the clean-up
# at exit; once per leg, from the leg's own shell (not a command substitution).
e2e_begin() {
    [ -z "${E2E_TMP:-}" ] || return 0
    E2E_TMP=$(mktemp -d)
    E2E_PIDS=()
    # Process groups of helpers that start children of their own (buses, compositor).
    E2E_GROUPS=()
    # More files that `fail` shows (the screen reader's speech, ...).
    E2E_SHOW=()
    trap e2e_cleanup EXIT
    # A command that fails outside a check ends the leg under `set -e`; it
    # says which, instead of ending the leg without a word.
    set -o errtrace
    trap 'e2e_failed_command $? "$BASH_COMMAND"' ERR
    # A leg that is stopped (a CTest time-out, Ctrl+C) still cleans up.
    trap 'exit 1' TERM INT HUP
    # A font cache of our own for the program and the desktop parts: a shared
    # system cache that other processes rewrite stalls starts for many seconds.
    cat >"$E2E_TMP/fonts.conf" <<FONTS
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$E2E_TMP/fontcache</cachedir>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
</fontconfig>
FONTS
    export FONTCONFIG_FILE="$E2E_TMP/fonts.conf"
}

e2e_cleanup() {
    # E2E_KEEP=FOLDER keeps the logs of a leg for a look afterwards.
    [ -z "${E2E_KEEP:-}" ] || cp "$E2E_TMP"/*.log "$E2E_KEEP"/ 2>/dev/null || true
    for pid in "${E2E_PIDS[@]}"; do
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    # Asked first, so that each leader can end its own children.
    for group in "${E2E_GROUPS[@]}"; do kill -TERM -- "-$group" 2>/dev/null || true; done
    for group in "${E2E_GROUPS[@]}"; do
        for _ in $(seq 20); do kill -0 "$group" 2>/dev/null || break; sleep 0.05; done
        kill -9 -- "-$group" 2>/dev/null || true
        wait "$group" 2>/dev/null || true
    done
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$E2E_TMP"
}

# Ends the leg with its reason, after the leg's E2E_PHASE where it names its
# phases, and what there is to look at: the store file, the end of the
# program's output and the files in E2E_SHOW. On stderr, as it also ends
# command substitutions (where the leg's `set -e` ends the leg).
fail() {
    [ -z "${E2E_TMP:-}" ] || : >"$E2E_TMP/failed"
    {
        echo "FAIL: ${E2E_PHASE:+$E2E_PHASE: }$*"
        e2e_show "store file" "${REG:-}" cat -v
        e2e_show "program output" "${E2E_TMP:-}/out.log"
        local file
        for file in "${E2E_SHOW[@]}"; do e2e_show "$(basename "$file")" "$file"; done
        # A leg's own view of its desktop at the moment of failure.
        if declare -F e2e_on_fail >/dev/null; then e2e_on_fail || true; fi
    } >&2
    exit 1
}

# The ERR trap: fails naming command $2, its exit code $1 and the calls that
# led to it. Only in the leg's own shell: commands inside command
# substitutions fail as a matter of course and their callers check them.
e2e_failed_command() {
    [ "$BASHPID" = "$$" ] || return 0
    # A `fail` inside a command substitution has said why already.
    if [ -e "$E2E_TMP/failed" ]; then
        echo "(the leg ends at: $2)" >&2
        exit 1
    fi
    local i where=""
    for ((i = 1; i < ${#FUNCNAME[@]}; i++)); do
        where+=" ${FUNCNAME[i]}@${BASH_SOURCE[i]##*/}:${BASH_LINENO[i - 1]}"
    done
    trap - ERR
    fail "unchecked command failed with exit code $1: $2 (at$where)"
}

# Prints the last 60 lines of file $2 under the heading $1, through the
# command $3... (default cat).
e2e_show() {
    local heading=$1 file=$2
    shift 2
    [ -s "$file" ] || return 0
    echo "--- $heading"
    "${@:-cat}" "$file" | tail -n 60
}

# Starts Xvfb on a free display and exports DISPLAY.
e2e_start_x() {
    e2e_begin
    exec 7<> "$E2E_TMP/displayfd"
    Xvfb -displayfd 7 -screen 0 1024x768x24 -nolisten tcp -noreset >"$E2E_TMP/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$E2E_TMP/displayfd" ] && break
        sleep 0.05
    done
    export DISPLAY=":$(head -n1 "$E2E_TMP/displayfd")"
}

# A fresh profile; $1 (optional) is the registry file's body after the header.
e2e_profile() {
    e2e_begin
    export HOME="$E2E_TMP/home"
    export XDG_CONFIG_HOME="$HOME/.config"
    export XDG_RUNTIME_DIR="$E2E_TMP/run"
    mkdir -p "$XDG_CONFIG_HOME/quorvel" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    REG="$XDG_CONFIG_HOME/quorvel/registry.reg"
    if [ -n "${1:-}" ]; then
        printf 'Windows Registry Editor Version 5.00\r\n\r\n%s' "$1" >"$REG"
    fi
}

# A profile past its first launch, with the counters at $1 $2 $3 (Requests,
# AY, AN) and all index values 0: the start-up display is over in a moment
# and an answer run lasts about 4.4 s.
e2e_quick_profile() {
    local body='[HKEY_CURRENT_USER\SOFTWARE\Quorvel\Common]
"Location"="Russia"
"Lng"="0"
"Marker"="65535"
"OnExit"="48"
"AutoStartInTray"="52"
'
    body+="\"Requests\"=\"$1\""$'\n'"\"AY\"=\"$2\""$'\n'"\"AN\"=\"$3\""$'\n'
    body+=$'\n''[HKEY_CURRENT_USER\SOFTWARE\Quorvel\Init]'$'\n'
    for i in $(seq 1 11); do body+="\"d$i\"=\"0\""$'\n'; done
    e2e_profile "$body"
}

# Sets stored value NAME to DATA for each NAME=DATA given, in the profile's
# registry file (which holds the value already, as e2e_quick_profile writes it).
e2e_store() {
    local pair
    for pair in "$@"; do
        sed -i "s/^\"${pair%%=*}\"=\"[^\"]*\"/\"${pair%%=*}\"=\"${pair#*=}\"/" "$REG"
    done
}

# $1 without its leading and trailing blanks (a cell of a leg's table of rows).
e2e_trim() {
    local s=$1
    s=${s#"${s%%[![:space:]]*}"}
    echo "${s%"${s##*[![:space:]]}"}"
}

# Value of "name" in the registry file, empty when missing.
e2e_value() {
    grep -i "^\"$1\"=" "$REG" 2>/dev/null | head -n1 | sed -E 's/^"[^"]*"="?([^"]*)"?\r?$/\1/' || true
}

# Waits up to $2 seconds (default 10) for a condition command to succeed.
e2e_wait() {
    local deadline=$((SECONDS + ${2:-10}))
    until eval "$1"; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

# Starts the program (a command: $1 the program, or a prefix such as env or
# setpriv and then the program) with its output in $E2E_TMP/out.log; sets PID.
e2e_launch() {
    "$@" >"$E2E_TMP/out.log" 2>&1 &
    PID=$!
    E2E_PIDS+=("$PID")
}

# Sends SIGTERM to $PID and checks a clean end: exit code 0 within 5 s and a
# whole store holding the values given as NAME=VALUE. On a fault says which
# and returns 1.
e2e_terminate() {
    kill -TERM "$PID"
    e2e_wait '! kill -0 $PID 2>/dev/null' 5 || { echo "still running 5 s after SIGTERM"; return 1; }
    local code=0 pair
    wait "$PID" || code=$?
    [ "$code" = 0 ] || { echo "exit code $code after SIGTERM"; return 1; }
    [ "$(head -n1 "$REG" | tr -d '\r')" = "Windows Registry Editor Version 5.00" ] ||
        { echo "store is no export after SIGTERM"; return 1; }
    for pair in "$@"; do
        [ "$(e2e_value "${pair%%=*}")" = "${pair#*=}" ] ||
            { echo "\"${pair%%=*}\" is '$(e2e_value "${pair%%=*}")' after SIGTERM"; return 1; }
    done
}

# Sets AS_NOBODY to the command prefix that runs a program as "nobody", so
# that file modes are enforced for rows that need them; empty when not root.
# $1 is the program, which "nobody" must be able to run; fails without such
# an account.
e2e_prepare_nobody() {
    AS_NOBODY=()
    [ "$(id -u)" -ne 0 ] && return 0
    command -v setpriv >/dev/null && id nobody >/dev/null 2>&1 || return 1
    chmod 711 "$E2E_TMP"
    chown -R nobody:nogroup "$HOME" "$XDG_RUNTIME_DIR"
    AS_NOBODY=(setpriv --reuid=nobody --regid=nogroup --clear-groups
        env HOME="$HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR"
        DISPLAY="$DISPLAY")
    "${AS_NOBODY[@]}" test -x "$1"
}

# Windows of the program on the X server.

# Window id of a visible window of process $1.
e2e_window_of() {
    xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1
}

# Window ids of the visible windows of the program started as $PID.
e2e_visible() { xdotool search --onlyvisible --pid "$PID" 2>/dev/null || true; }

# A dialog of the program other than the localisation dialog: an error box.
e2e_error_box() {
    local w
    for w in $(e2e_visible); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG || continue
        [ "$(xdotool getwindowname "$w")" = "Localisation / Локализация" ] && continue
        echo "$w"
        return
    done
}

# Window ids of the visible windows of process $1 sized $2 (e.g. 494x249).
e2e_windows_sized() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        xdotool getwindowgeometry "$w" 2>/dev/null | grep -q "Geometry: $2\$" && echo "$w"
    done
    return 0
}

# The visible window of the program named exactly $1; fails when there is none.
named_window() {
    xdotool search --all --onlyvisible --pid "$PID" --name "^$1\$" 2>/dev/null | head -n1 | grep .
}

# The ICCCM state (Normal, Iconic, Withdrawn) of window $1.
state_of() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }

# The main window of the program started as $PID, its ICCCM state, and
# whether it is mapped and viewable.
main_window() { xdotool search --pid "$PID" --name '^Quorvel \(' 2>/dev/null | head -n1; }
wm_state() { state_of "$(main_window)"; }
# (xwininfo without a window would wait for a click)
viewable() { local w; w=$(main_window); [ -n "$w" ] && xwininfo -id "$w" 2>/dev/null | grep -q 'IsViewable'; }

# Centre "X Y" on the screen of the window that a line of "xwininfo -root
# -tree" describes ("... WxH+X+Y  +ABSX+ABSY"); fails on an empty line.
e2e_tree_centre() {
    local pos geo x y w h
    [ -n "$1" ] || return 1
    pos=$(awk '{print $NF}' <<<"$1")
    geo=$(awk '{print $(NF-1)}' <<<"$1")
    x=${pos#+}; y=${x#*+}; x=${x%%+*}
    w=${geo%%x*}; h=${geo#*x}; h=${h%%+*}
    echo "$((x + w / 2)) $((y + h / 2))"
}

# How far "DX DY" the centre of window $1's client area lies from the centre
# of the work area.
e2e_off_centre() {
    local wx wy ww wh cx cy cw ch
    read -r wx wy ww wh < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{print $1, $2, $3, $4}')
    read -r cx cy cw ch < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
    echo "$((cx + cw / 2 - wx - ww / 2)) $((cy + ch / 2 - wy - wh / 2))"
}

# Whether window $1's client area is centred on the work area within 5 px.
e2e_centred() {
    local dx dy
    read -r dx dy < <(e2e_off_centre "$1")
    [ ${dx#-} -le 5 ] && [ ${dy#-} -le 5 ]
}

# The mouse and keyboard as a person uses them.

# A click: press, a human pause, release. $1 button (1 left, 3 right) at the
# pointer's position.
e2e_human_click() {
    xdotool mousedown "$1"
    sleep 0.09
    xdotool mouseup "$1"
}

# A click with button $3 at screen position $1 $2, in one xdotool run.
e2e_click_at() {
    xdotool mousemove "$1" "$2" sleep 0.1 mousedown "$3" sleep 0.09 mouseup "$3"
}

# A left double-click at screen position $1 $2. One xdotool run, so that a
# busy machine cannot stretch the pause between the clicks beyond the
# double-click interval.
e2e_double_click_at() {
    xdotool mousemove "$1" "$2" sleep 0.1 mousedown 1 sleep 0.09 mouseup 1 \
        sleep 0.1 mousedown 1 sleep 0.09 mouseup 1
}
