# SPDX-License-Identifier: MIT
# Nothing another process does holds back the first window: a font cache
# whose lock another process holds while the cache is stale (as a second
# start or a font installer rebuilding it), a session bus that accepts the
# connection and never answers, an accessibility bus that does the same.
# Each of these used to keep the window away for as long as the other side
# wished (the lock) or for the bus library's 25 s time-outs, one after the
# other. The window must come while the other side still holds on.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_bus.sh"
QUORVEL=$1
HERE=$(dirname "$0")

e2e_start_x
e2e_quick_profile 4 2 2

# Seconds from the launch to a visible window, or "none" within $1 s.
window_seconds() {
    local limit=$1 start=$SECONDS w
    while [ $((SECONDS - start)) -lt "$limit" ]; do
        w=$(xdotool search --onlyvisible --pid "$PID" 2>/dev/null | head -n1)
        [ -n "$w" ] && { echo $((SECONDS - start)); return; }
        sleep 0.1
    done
    echo none
}

# A server that accepts connections on socket $1 and never answers.
silent_bus() {
    /usr/bin/python3 -c '
import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1]); s.listen(16)
held = []
while True:
    held.append(s.accept()[0])
' "$1" &
    E2E_PIDS+=($!)
    e2e_wait "[ -S '$1' ]" 10 || fail "silent bus did not start"
}

run_row() {
    local row=$1 limit=$2
    shift 2
    e2e_launch env "$@" "$QUORVEL"
    local seconds
    seconds=$(window_seconds "$limit")
    [ "$seconds" != none ] || fail "$row: no window within $limit s"
    kill -0 "$PID" 2>/dev/null || fail "$row: program ended"
    echo "$row: window after about $seconds s"
    kill -TERM "$PID"
    wait "$PID" 2>/dev/null || true
}

# 1. The font cache: a private configuration whose cache is stale, its lock
# held by another process for a minute.
FC="$E2E_TMP/fc"
mkdir -p "$FC/fonts" "$FC/cache"
cp /usr/share/fonts/truetype/liberation/*.ttf "$FC/fonts/"
cat >"$FC/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$FC/fonts</dir>
  <cachedir>$FC/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
EOF
FONTCONFIG_FILE="$FC/fonts.conf" fc-cache
sleep 1.1
touch "$FC/fonts/new.ttf" && rm "$FC/fonts/new.ttf" # the folder is newer than its cache
/usr/bin/python3 -c '
import fcntl, glob, sys, time
cache = open(glob.glob(sys.argv[1] + "/*.cache-*")[0], "r+")
fcntl.lockf(cache, fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
time.sleep(60)
' "$FC/cache" "$FC/held" &
HOLDER=$!
E2E_PIDS+=($HOLDER)
e2e_wait "[ -e '$FC/held' ]" 10 || fail "font cache lock not taken"
FONTCONFIG_FILE="$FC/fonts.conf" timeout 3 fc-list >/dev/null && fail "fc-list did not wait for the lock"
run_row font_cache_locked 30 FONTCONFIG_FILE="$FC/fonts.conf"
kill -0 "$HOLDER" 2>/dev/null || fail "font_cache_locked: the lock was given up before the window came"
kill "$HOLDER"

# 2. A session bus that never answers, with accessibility on as under a
# screen reader.
silent_bus "$E2E_TMP/silent-session"
run_row session_bus_silent 20 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/silent-session"

# 3. A working session bus, and an accessibility bus published on the X
# screen that never answers.
e2e_start_session_bus >"$E2E_TMP/why" || fail "$(cat "$E2E_TMP/why")"
silent_bus "$E2E_TMP/silent-a11y"
xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "unix:path=$E2E_TMP/silent-a11y"
run_row accessibility_bus_silent 20 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
echo "start stall: 3 rows passed"
