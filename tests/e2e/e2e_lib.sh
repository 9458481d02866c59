# SPDX-License-Identifier: MIT
# Shared helpers for the end-to-end scripts: a private X server and profile.
set -euo pipefail

E2E_TMP=$(mktemp -d)
E2E_PIDS=()

e2e_cleanup() {
    for pid in "${E2E_PIDS[@]}"; do
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# Starts Xvfb on a free display and exports DISPLAY.
e2e_start_x() {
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

# Window id of a visible window of process $1.
e2e_window_of() {
    xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1
}

# Real desktop parts. A window manager (openbox) on the current display;
# waits until it has announced itself.
e2e_start_wm() {
    openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' 10
}

# An XEmbed notification area (trayer) on the current display; waits until
# it owns the system-tray selection of screen 0.
e2e_start_tray() {
    trayer --edge top --align right --widthtype pixel --width 120 --height 24 \
        --transparent false >"$E2E_TMP/trayer.log" 2>&1 &
    TRAYER_PID=$!
    E2E_PIDS+=($TRAYER_PID)
    e2e_wait 'xdotool search --class trayer >/dev/null 2>&1' 10
}

# A click as a person makes it: press, a human pause, release.
# $1 button (1 left, 3 right); window-relative position already set.
e2e_human_click() {
    xdotool mousedown "$1"
    sleep 0.09
    xdotool mouseup "$1"
}

# Centre "X Y" of the program's icon in the XEmbed area started by
# e2e_start_tray; fails while the area holds no icon of the program.
e2e_tray_icon() {
    local panel line pos geo x y w h
    panel=$(xdotool search --name '^panel$' 2>/dev/null | head -n1)
    [ -n "$panel" ] || return 1
    line=$(xwininfo -tree -id "$panel" 2>/dev/null | grep -i '("quorvel"' | head -n1)
    [ -n "$line" ] || return 1
    pos=$(awk '{print $NF}' <<<"$line")
    geo=$(awk '{print $(NF-1)}' <<<"$line")
    x=${pos#+}; y=${x#*+}; x=${x%%+*}
    w=${geo%%x*}; h=${geo#*x}; h=${h%%+*}
    echo "$((x + w / 2)) $((y + h / 2))"
}

# Window ids of the visible windows of process $1 sized $2 (e.g. 494x249).
e2e_windows_sized() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        xdotool getwindowgeometry "$w" 2>/dev/null | grep -q "Geometry: $2\$" && echo "$w"
    done
    return 0
}
