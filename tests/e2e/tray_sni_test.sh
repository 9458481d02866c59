# SPDX-License-Identifier: MIT
# The icon hosted over D-Bus as a StatusNotifierItem, on a private session bus
# with a stand-in watcher: the item registers with the title and tooltip
# "Quorvel" and a menu of "Quorvel" and "Закрыть"; its activation restores the
# window that autostart hid; a host that asks the item for its menu gets the
# program's menu; when the watcher goes away the window in the area comes
# back minimised and goes back into the area when a watcher returns; the
# menu's "Закрыть" ends the program.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_desktop.sh"
source "$(dirname "$0")/e2e_bus.sh"
e2e_in_session_bus "$@"
QUORVEL=$1
MAIN=494x249

e2e_start_x
e2e_start_wm
e2e_start_watcher || fail "the stand-in watcher did not come up"

e2e_quick_profile 0 0 0
e2e_store AutoStartInTray=51
e2e_launch "$QUORVEL"

e2e_sni item >/dev/null || fail "the program registered no item"
[ "$(e2e_sni title)" = Quorvel ] || fail "title is '$(e2e_sni title)'"
[ "$(e2e_sni tooltip)" = Quorvel ] || fail "tooltip is '$(e2e_sni tooltip)'"
[ "$(e2e_sni menu | tr '\n' '|')" = "Quorvel|Закрыть|" ] || fail "menu holds '$(e2e_sni menu | tr '\n' '|')'"

e2e_wait '[ "$(e2e_value Started)" = 1 ]' 10 || fail "main window not set up"
sleep 0.5
[ -z "$(e2e_windows_sized "$PID" "$MAIN")" ] || fail "autostart left the window on screen"
e2e_sni activate || fail "Activate failed"
e2e_wait '[ -n "$(e2e_windows_sized $PID $MAIN)" ]' 5 || fail "activation did not restore the window"

# A host that draws no menu of its own (swaybar) asks the item for one.
before=$(xdotool search --onlyvisible --pid "$PID" | sort)
e2e_sni context 600 400 || fail "ContextMenu failed"
e2e_wait '[ -n "$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --pid $PID | sort))" ]' 5 ||
    fail "ContextMenu opened no menu"
xdotool key Escape
e2e_wait '[ "$(xdotool search --onlyvisible --pid $PID | sort)" = "$before" ]' 5 || fail "the menu stayed open"

# The host goes away with the window in the area, and comes back.
xdotool windowminimize "$(main_window)"
e2e_wait '! viewable && [ "$(wm_state)" != Iconic ]' 5 || fail "minimise did not move the window into the area"
kill "$WATCHER_PID"
e2e_wait '[ "$(wm_state)" = Iconic ]' 10 || fail "watcher gone, the window did not come back minimised (state '$(wm_state)')"
e2e_start_watcher || fail "the stand-in watcher did not come up"
e2e_sni item >/dev/null || fail "the item did not register with the new watcher"
e2e_wait '! viewable && [ "$(wm_state)" != Iconic ]' 10 || fail "the window did not go back into the area (state '$(wm_state)')"
e2e_sni activate || fail "Activate failed"
e2e_wait 'viewable' 5 || fail "activation did not restore the window after the watcher came back"

e2e_sni click Закрыть || fail "could not click Закрыть"
e2e_wait '! kill -0 $PID 2>/dev/null' 10 || fail "still running after Закрыть"
code=0
wait "$PID" || code=$?
[ "$code" -eq 0 ] || fail "exit code $code"
head -n1 "$REG" | grep -q '^Windows Registry Editor Version 5.00' || fail "store not whole"
echo "item registered with its title, tooltip and menu; Activate restored; ContextMenu opened the menu; the window came back minimised while no watcher was there and went back into the area; Закрыть ended the program"
