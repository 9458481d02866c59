# SPDX-License-Identifier: MIT
# sway (Wayland) with swaybar's tray, a real StatusNotifierItem watcher and
# host. swaybar starts after the program, as in the usual race at login: with
# autostart into the tray, the item registers once swaybar is up and the
# window leaves the screen; a right-click on the icon in swaybar opens no menu
# as a window of its own, and a click on it brings the window back.
# sway runs on its X11 back end in Xvfb: the pointer it gets from there is an
# input device like a mouse, so xdotool's clicks reach swaybar as pointer
# events. sway refuses to run as root, so it and swaybar run as nobody, on a
# session bus that lets both users in.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_bus.sh"
QUORVEL=$1

e2e_start_x
e2e_quick_profile 0 0 0
e2e_store AutoStartInTray=51

# Reachable for nobody: sway's configuration and runtime folder.
chmod 755 "$E2E_TMP"
SWAY_RUN="$E2E_TMP/sway-run"
mkdir -p "$SWAY_RUN"
chown 65534:65534 "$SWAY_RUN"
chmod 700 "$SWAY_RUN"
e2e_shared_bus session >"$E2E_TMP/why" || fail "$(cat "$E2E_TMP/why")"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/session.bus"

# swaybar is started by hand below, after the program.
cat >"$E2E_TMP/sway.conf" <<'CONF'
output X11-1 resolution 1024x768
bar {
    position top
    swaybar_command true
    tray_output *
}
CONF
chmod 644 "$E2E_TMP/sway.conf" "$FONTCONFIG_FILE"
NOBODY=(env -i PATH=/usr/bin:/bin HOME="$SWAY_RUN" XDG_RUNTIME_DIR="$SWAY_RUN" FONTCONFIG_FILE="$FONTCONFIG_FILE"
    DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" DISPLAY="$DISPLAY" WLR_BACKENDS=x11
    WLR_RENDERER=pixman setpriv --reuid=65534 --regid=65534 --clear-groups)
setsid "${NOBODY[@]}" sway -c "$E2E_TMP/sway.conf" >"$E2E_TMP/sway.log" 2>&1 &
E2E_GROUPS+=($!)
e2e_wait 'ls "$SWAY_RUN"/sway-ipc.*.sock >/dev/null 2>&1 && [ -S "$SWAY_RUN/wayland-1" ]' 20 || fail "sway did not come up"
export SWAYSOCK=$(ls "$SWAY_RUN"/sway-ipc.*.sock | head -n1)
# xdotool and the screenshots look at sway's output through X.
SWAY_X=$DISPLAY
unset DISPLAY
export WAYLAND_DISPLAY="$SWAY_RUN/wayland-1" QT_QPA_PLATFORM=wayland

# Views of the program that sway shows, as "visible,title" lines.
views() {
    swaymsg -t get_tree 2>/dev/null | /usr/bin/python3 -c '
import json, sys
def walk(node):
    if node.get("pid") == int(sys.argv[1]):
        print("%s,%s" % (node.get("visible"), node.get("name")))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))' "$PID"
}
MAIN='True,Quorvel (1.0.0)'

# Centre "X Y" of the icon in swaybar: with no status line, the only thing
# drawn at the right end of the bar; fails while there is none.
icon() {
    local box
    DISPLAY=$SWAY_X import -window root -crop 400x20+624+0 +repage "$E2E_TMP/bar.png" 2>/dev/null || return 1
    box=$(convert "$E2E_TMP/bar.png" -fuzz 10% -trim -format '%w %h %X %Y' info: 2>/dev/null) || return 1
    read -r w h x y <<<"$box"
    [ "$w" -gt 4 ] && [ "$w" -lt 40 ] || return 1
    echo "$((624 + ${x#+} + w / 2)) $((${y#+} + h / 2))"
}

# A click with button $1 on the icon, as a person makes it.
click_icon() { DISPLAY=$SWAY_X e2e_click_at "$ICON_X" "$ICON_Y" "$1"; }

e2e_launch "$QUORVEL"
e2e_wait '[ "$(e2e_value Started)" = 1 ]' 20 || fail "main window not set up"
e2e_wait '[ "$(views)" = "$MAIN" ]' 10 || fail "without a tray the window is not shown: '$(views)'"

setsid "${NOBODY[@]}" env WAYLAND_DISPLAY=wayland-1 swaybar -s "$SWAYSOCK" -b bar-0 >"$E2E_TMP/swaybar.log" 2>&1 &
E2E_GROUPS+=($!)
e2e_sni item >/dev/null || fail "no item registered with swaybar"
e2e_wait '[ -z "$(views)" ]' 10 || fail "the window did not move into the tray: '$(views)'"
e2e_wait 'icon >/dev/null' 10 || fail "no icon in swaybar"
read -r ICON_X ICON_Y < <(icon)
# A right-click on the icon in swaybar asks the item for its menu; with no
# window on screen to hang it from, no window of the menu's own may come up.
dbus-monitor "interface='org.kde.StatusNotifierItem'" >"$E2E_TMP/calls.log" 2>&1 &
E2E_PIDS+=($!)
e2e_wait 'grep -q NameAcquired "$E2E_TMP/calls.log"' 5 || fail "no bus monitor"
click_icon 3
e2e_wait 'grep -q "member=ContextMenu" "$E2E_TMP/calls.log"' 5 || fail "swaybar asked for no menu after the right-click"
sleep 1
[ -z "$(views)" ] || fail "the menu opened as a window of its own: '$(views)'"
click_icon 1
e2e_wait '[ "$(views)" = "$MAIN" ]' 10 || fail "a click on the icon did not bring the window back: '$(views)'"
e2e_terminate Started=1 >"$E2E_TMP/why" || fail "$(cat "$E2E_TMP/why")"
echo "sway: swaybar started after the program took its item and the window; a right-click opened no menu window, a click brought the window back"
