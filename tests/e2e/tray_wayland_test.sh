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
source "$(dirname "$0")/e2e_wayland.sh"
source "$(dirname "$0")/e2e_bus.sh"
QUORVEL=$1
MAIN='frame|Quorvel (1.0.0)|494x249'

e2e_quick_profile 0 0 0
e2e_store AutoStartInTray=51
e2e_start_a11y_bus
e2e_start_weston

e2e_launch "$QUORVEL"
e2e_wait '[ "$(e2e_value Started)" = 1 ]' 20 || fail "main window not set up"
e2e_wait '[ "$(e2e_a11y_windows)" = "$MAIN" ]' 10 || fail "without an area the window is not there: '$(e2e_a11y_windows)'"

e2e_start_watcher || fail "the stand-in watcher did not come up"
e2e_sni item >/dev/null || fail "no item registered once the host came"
[ "$(e2e_sni title)" = Quorvel ] || fail "title is '$(e2e_sni title)'"
e2e_wait '[ -z "$(e2e_a11y_windows)" ]' 10 || fail "the window did not move into the area: '$(e2e_a11y_windows)'"
e2e_sni activate || fail "Activate failed"
e2e_wait '[ "$(e2e_a11y_windows)" = "$MAIN" ]' 10 || fail "activation did not bring the window back: '$(e2e_a11y_windows)'"
e2e_terminate Started=1 >"$E2E_TMP/why" || fail "$(cat "$E2E_TMP/why")"
echo "late host on Wayland: item registered, window moved into the area, Activate brought it back"

kill "$WATCHER_PID"
wait "$WATCHER_PID" 2>/dev/null || true
e2e_store AutoStartInTray=52 OnExit=49
e2e_launch "$QUORVEL"
e2e_wait '[ "$(e2e_a11y_windows)" = "$MAIN" ]' 20 || fail "the window is not there: '$(e2e_a11y_windows)'"
e2e_a11y press "$PID" "Свернуть" || fail "no exit button"
sleep 1
e2e_start_watcher || fail "the stand-in watcher did not come back"
e2e_sni item >/dev/null || fail "no item registered once the host came back"
e2e_wait '[ -z "$(e2e_a11y_windows)" ]' 10 || fail "the window the program minimised did not move into the area: '$(e2e_a11y_windows)'"
e2e_terminate Started=2 >"$E2E_TMP/why" || fail "$(cat "$E2E_TMP/why")"
echo "host after \"Свернуть\" on Wayland: the window the program put away moved into the area"
