# SPDX-License-Identifier: MIT
# Shared helpers for the end-to-end scripts: a private X server and profile.
set -euo pipefail

E2E_TMP=$(mktemp -d)
E2E_PIDS=()
# Process groups of helpers that start children of their own (buses, compositor).
E2E_GROUPS=()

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
trap e2e_cleanup EXIT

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
# A leg that is stopped (a CTest time-out, Ctrl+C) still cleans up.
trap 'exit 1' TERM INT HUP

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

# Real desktop parts. A window manager ($@, default openbox) on the current
# display; waits until it has announced itself.
e2e_start_wm() {
    [ $# -gt 0 ] || set -- openbox --sm-disable
    "$@" >"$E2E_TMP/$1.log" 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' 20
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

# Centre "X Y" of the program's icon in an XEmbed area (trayer, tint2, ...);
# fails while no area holds an icon of the program.
e2e_tray_icon() {
    # Embedded, so below some top-level window of the area.
    e2e_tree_centre "$(xwininfo -root -tree 2>/dev/null | grep -E '^ {6,}0x[0-9a-f]+ "Quorvel": \("quorvel"' | head -n1)"
}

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

# Window ids of the visible windows of process $1 sized $2 (e.g. 494x249).
e2e_windows_sized() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        xdotool getwindowgeometry "$w" 2>/dev/null | grep -q "Geometry: $2\$" && echo "$w"
    done
    return 0
}

# A D-Bus daemon of type $1 (session, system) that every user of the
# machine may use (desktop parts that refuse root run as nobody), in a
# process group of its own; its socket is $E2E_TMP/$1.bus.
e2e_shared_bus() {
    cat >"$E2E_TMP/$1.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>$1</type>
  <listen>unix:path=$E2E_TMP/$1.bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
CONF
    local socket="$E2E_TMP/$1.bus"
    setsid dbus-daemon --config-file="$E2E_TMP/$1.conf" --nofork >"$E2E_TMP/$1-bus.log" 2>&1 &
    E2E_GROUPS+=($!)
    e2e_wait '[ -S "$socket" ]' 10 || { echo "no $1 bus"; return 1; }
    chmod 777 "$socket"
}

# A private session bus with the accessibility bus a screen reader uses
# (at-spi2-core), in a process group of their own; programs started after
# this expose their widgets on it. Needs XDG_RUNTIME_DIR (e2e_profile).
e2e_start_a11y_bus() {
    exec 8<> "$E2E_TMP/bus.addr"
    setsid dbus-daemon --session --nofork --print-address=8 >"$E2E_TMP/bus.log" 2>&1 &
    E2E_GROUPS+=($!)
    e2e_wait '[ -s "$E2E_TMP/bus.addr" ]' 10 || { echo "no session bus"; return 1; }
    export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$E2E_TMP/bus.addr")
    setsid /usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/a11y.log" 2>&1 &
    E2E_GROUPS+=($!)
    e2e_wait 'dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1' 10 ||
        { echo "no accessibility bus"; return 1; }
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
}

# The accessibility probe ($1 command, $2 pid, ...) with Debian's Python.
e2e_a11y() {
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/a11y_probe.py" "$@"
}

# On a profile from "e2e_quick_profile 4 2 2", presses the start button of
# program $1 through the accessibility bus and checks the run as a screen
# reader and the store see it: the answer announced once, the request and the
# answer counted. Sets E2E_ANSWER; on a fault says which and returns 1.
e2e_a11y_answer_run() {
    local pid=$1 heard announced
    e2e_wait 'grep -qxF "push button|СТАРТ|||showing,enabled" <<<"$(e2e_a11y tree "$pid" 2>/dev/null)"' 10 ||
        { echo "start button not enabled"; return 1; }
    heard=$(e2e_a11y run "$pid" "СТАРТ" 20) || { echo "no answer announced"; return 1; }
    read -r E2E_ANSWER announced <<<"$heard"
    [ "$announced" = 1 ] || { echo "answer announced $announced times"; return 1; }
    local counted
    counted="Requests=$(e2e_value Requests) AY=$(e2e_value AY) AN=$(e2e_value AN)"
    case "$E2E_ANSWER $counted" in
    "ДА Requests=5 AY=3 AN=2" | "НЕТ Requests=5 AY=2 AN=3") ;;
    *) echo "answer '$E2E_ANSWER' announced, store has $counted"; return 1 ;;
    esac
}

# A headless Wayland compositor (weston) on a green desktop without a panel,
# with its screenshot facility; programs started after this are its clients
# and see no X server. Needs XDG_RUNTIME_DIR (e2e_profile).
e2e_start_weston() {
    cat >"$E2E_TMP/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
background-color=0xff00ff00
panel-position=none
animation=none
close-animation=none
startup-animation=none
focus-animation=none
INI
    setsid weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 \
        --socket=quorvel-e2e --debug --config="$E2E_TMP/weston.ini" >"$E2E_TMP/weston.log" 2>&1 &
    E2E_GROUPS+=($!)
    e2e_wait '[ -S "$XDG_RUNTIME_DIR/quorvel-e2e" ]' 10 || { echo "no compositor"; return 1; }
    unset DISPLAY
    export WAYLAND_DISPLAY=quorvel-e2e QT_QPA_PLATFORM=wayland
}

# Size (WxH) of what the compositor shows on its desktop, empty when nothing.
e2e_wayland_shown() {
    rm -f "$E2E_TMP"/wayland-screenshot*.png
    (cd "$E2E_TMP" && timeout 10 weston-screenshooter >/dev/null 2>&1) || return 0
    convert "$E2E_TMP"/wayland-screenshot*.png -fuzz 1% -trim -format '%wx%h' info: 2>/dev/null |
        grep -v '^1x1$' || true
}

# Starts the program ($1) with its output in $E2E_TMP/out.log; sets PID.
e2e_launch() {
    "$1" >"$E2E_TMP/out.log" 2>&1 &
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

# A real screen reader (Orca) on the accessibility bus of e2e_start_a11y_bus,
# speaking through speech-dispatcher into $SPEECH, one utterance a line.
# Waits until Orca has said it is on. Only one Orca of a user may run: these
# legs run one at a time (never "orca --replace", which ends every Orca of
# the user by name).
e2e_start_reader() {
    export GSETTINGS_BACKEND=memory XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
    SPEECH="$E2E_TMP/speech.log"
    : >"$SPEECH"
    local conf="$XDG_CONFIG_HOME/speech-dispatcher"
    mkdir -p "$conf/modules"
    cat >"$conf/modules/speechlog.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>$SPEECH"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "ru" "ru" "utf-8"
AddVoice "en" "MALE1" "en"
AddVoice "ru" "MALE1" "ru"
CONF
    # Without an audio method it loads no module at all.
    cat >"$conf/speechd.conf" <<CONF
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "speechlog" "sd_generic" "speechlog.conf"
DefaultModule speechlog
CONF
    setsid speech-dispatcher -s -t 0 >"$E2E_TMP/speechd.log" 2>&1 &
    E2E_GROUPS+=($!)
    # Orca writes its debug file only with --debug.
    LANG=C.UTF-8 setsid orca --debug --debug-file "$E2E_TMP/orca.debug" >"$E2E_TMP/orca.log" 2>&1 &
    E2E_GROUPS+=($!)
    e2e_wait 'grep -q "Screen reader on" "$SPEECH"' 60 || { echo "the screen reader did not start"; return 1; }
}

# Lines spoken since line $1 of the speech log.
e2e_heard_since() {
    tail -n +"$(($1 + 1))" "$SPEECH"
}

# Number of lines spoken so far.
e2e_heard_count() {
    wc -l <"$SPEECH"
}

# A key as a user presses it, with the reader watching.
e2e_key() {
    xdotool key --clearmodifiers "$@"
}

# Presses keys ($@) and prints what the reader says in answer: everything
# until it has said something and then been quiet for a second (at most
# 20 s). The reader echoes keys, so something always comes.
e2e_hear() {
    local n size last=-1 still=0 deadline=$((SECONDS + 20))
    n=$(e2e_heard_count)
    e2e_key "$@"
    while [ $SECONDS -lt $deadline ]; do
        size=$(stat -c %s "$SPEECH")
        if [ "$(e2e_heard_count)" -gt "$n" ] && [ "$size" = "$last" ]; then
            still=$((still + 1))
            [ $still -ge 10 ] && break
        else
            still=0
        fi
        last=$size
        sleep 0.1
    done
    e2e_heard_since "$n"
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

# The main window of the program started as $PID, its ICCCM state, and
# whether it is mapped and viewable.
main_window() { xdotool search --pid "$PID" --name '^Quorvel \(' 2>/dev/null | head -n1; }
wm_state() { xprop -id "$(main_window)" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }
# (xwininfo without a window would wait for a click)
viewable() { local w; w=$(main_window); [ -n "$w" ] && xwininfo -id "$w" 2>/dev/null | grep -q 'IsViewable'; }
