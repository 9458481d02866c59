# SPDX-License-Identifier: MIT
# D-Bus for the legs of e2e_lib.sh: a private session bus, the accessibility
# bus a screen reader reads the program on, and the StatusNotifierItem
# watcher and host. Sourcing defines functions only.

# Runs the leg ($0 with its arguments $@) again inside a session bus of its
# own (dbus-run-session), unless it runs in one already. Call it first.
e2e_in_session_bus() {
    if [ "${E2E_SESSION_BUS:-}" != 1 ]; then
        exec env E2E_SESSION_BUS=1 dbus-run-session -- bash "$0" "$@"
    fi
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
    E2E_GROUPS+=("$!")
    e2e_wait '[ -S "$socket" ]' 10 || { echo "no $1 bus"; return 1; }
    chmod 777 "$socket"
}

# A private session bus in a process group of its own; exports its address.
e2e_start_session_bus() {
    exec 8<> "$E2E_TMP/bus.addr"
    setsid dbus-daemon --session --nofork --print-address=8 >"$E2E_TMP/bus.log" 2>&1 &
    E2E_GROUPS+=("$!")
    e2e_wait '[ -s "$E2E_TMP/bus.addr" ]' 10 || { echo "no session bus"; return 1; }
    export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$E2E_TMP/bus.addr")
}

# A private session bus with the accessibility bus a screen reader uses
# (at-spi2-core), in a process group of their own; programs started after
# this expose their widgets on it. Needs XDG_RUNTIME_DIR (e2e_profile).
e2e_start_a11y_bus() {
    e2e_start_session_bus || return 1
    setsid /usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/a11y.log" 2>&1 &
    E2E_GROUPS+=("$!")
    e2e_wait 'dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1' 10 ||
        { echo "no accessibility bus"; return 1; }
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
}

# The accessibility probe ($1 command, $2 pid, ...) with Debian's Python.
e2e_a11y() {
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/a11y_probe.py" "$@"
}

# The program's showing windows as role|name|size, one a line.
e2e_a11y_windows() {
    e2e_a11y windows "$PID" 2>/dev/null || true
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

# The StatusNotifierItem host stand-in with its command ($1 ...; sni_host.py
# lists them).
e2e_sni() {
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/sni_host.py" "$@"
}

# Whether a StatusNotifierItem watcher owns its name on the session bus.
e2e_watcher_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.kde.StatusNotifierWatcher 2>/dev/null | grep -q true
}

# The stand-in watcher; waits up to $1 seconds (default 10) until it is up.
# Sets WATCHER_PID.
e2e_start_watcher() {
    # Not through e2e_sni: WATCHER_PID is to be the watcher's own process.
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/sni_host.py" watch >"$E2E_TMP/watcher.log" 2>&1 &
    WATCHER_PID=$!
    E2E_PIDS+=("$WATCHER_PID")
    e2e_wait e2e_watcher_up "${1:-10}"
}
