# SPDX-License-Identifier: MIT
# On Wayland (a headless weston) the only notification area is a D-Bus
# StatusNotifierItem host. Here the host (the stand-in watcher) starts after
# the program, as it does when a panel and the program race at login: with
# autostart into the area, the icon registers once the host is there and the
# window moves into the area; the host's activation brings it back. Then,
# with no host, "Свернуть" minimises the window, which nothing brings back
# (weston has no task list): the host coming takes it into the area, as the
# program put it away and the user did not show it again.
source "$(dirname "$0")/e2e_lib.sh"
QUORVEL=$1
HOST="/usr/bin/python3 $(dirname "$0")/sni_host.py"
MAIN='frame|Quorvel (1.0.0)|494x249'

fail() {
    echo "FAIL: $*"
    echo "--- program output"; cat "$E2E_TMP/out.log" 2>/dev/null || true
    exit 1
}

windows() { e2e_a11y windows "$PID" 2>/dev/null || true; }

e2e_quick_profile 0 0 0
sed -i 's/"AutoStartInTray"="52"/"AutoStartInTray"="51"/' "$REG"
e2e_start_a11y_bus
e2e_start_weston

e2e_launch "$QUORVEL"
e2e_wait '[ "$(e2e_value Started)" = 1 ]' 20 || fail "main window not set up"
e2e_wait '[ "$(windows)" = "$MAIN" ]' 10 || fail "without an area the window is not there: '$(windows)'"

$HOST watch >"$E2E_TMP/watcher.log" 2>&1 &
WATCHER=$!
E2E_PIDS+=($WATCHER)
$HOST item >/dev/null || fail "no item registered once the host came"
[ "$($HOST title)" = Quorvel ] || fail "title is '$($HOST title)'"
e2e_wait '[ -z "$(windows)" ]' 10 || fail "the window did not move into the area: '$(windows)'"
$HOST activate || fail "Activate failed"
e2e_wait '[ "$(windows)" = "$MAIN" ]' 10 || fail "activation did not bring the window back: '$(windows)'"
e2e_terminate Started=1 >"$E2E_TMP/why" || fail "$(cat "$E2E_TMP/why")"
echo "late host on Wayland: item registered, window moved into the area, Activate brought it back"

kill "$WATCHER"
wait "$WATCHER" 2>/dev/null || true
sed -i 's/"AutoStartInTray"="51"/"AutoStartInTray"="52"/; s/"OnExit"="48"/"OnExit"="49"/' "$REG"
e2e_launch "$QUORVEL"
e2e_wait '[ "$(windows)" = "$MAIN" ]' 20 || fail "the window is not there: '$(windows)'"
e2e_a11y press "$PID" "Свернуть" || fail "no exit button"
sleep 1
$HOST watch >"$E2E_TMP/watcher.log" 2>&1 &
E2E_PIDS+=($!)
$HOST item >/dev/null || fail "no item registered once the host came back"
e2e_wait '[ -z "$(windows)" ]' 10 || fail "the window the program minimised did not move into the area: '$(windows)'"
e2e_terminate Started=2 >"$E2E_TMP/why" || fail "$(cat "$E2E_TMP/why")"
echo "host after \"Свернуть\" on Wayland: the window the program put away moved into the area"
