# SPDX-License-Identifier: MIT
# GNOME Shell (headless, as a user's session runs it) with its AppIndicator
# extension as the notification area, the program once as a native Wayland
# client and once through Xwayland. The pointer is one the shell makes for
# itself: its clicks take the input path of a mouse to the panel and to the
# program. Per platform:
# - the login race: the program starts before the extension; the exit button
#   minimises the window for want of an area, the user brings it back
#   through the shell, and it stays on screen when the extension comes;
# - the exit button puts the window into the area, a double-click on the
#   panel icon brings it back with the focus and no hover frame left on the
#   exit button; a single click opens the shell's menu, whose "Quorvel"
#   brings the window back;
# - the screen lock: the extension switched off gives the window back
#   minimised, switched on again takes it back into the area;
# - the menu's "Закрыть" ends the program with exit code 0;
# - a start into the area, with the extension coming after the program and
#   with it there before.
# The icon is the extension's StatusNotifierItem, except through Xwayland in
# the login race: Qt picks the kind of icon once per run, and with no host
# at the start it is the extension's XEmbed icon. The leg names the kind.
# The shell refuses to run as root: it runs as nobody, on a session bus that
# lets both users in, with an empty system bus of its own.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_bus.sh"
QUORVEL=$1
HERE=$(cd "$(dirname "$0")" && pwd)
TITLE='Quorvel (1.0.0)'
INDICATORS=ubuntu-appindicators@ubuntu.com
PROBE=quorvel-probe@quorvel.test

# The shell's view and the calls the item received, beside the library's report.
e2e_on_fail() {
    if declare -F screenshot >/dev/null; then
        echo "shell: $(shell 'state()')"
        [ -z "${E2E_KEEP:-}" ] || screenshot "$E2E_KEEP/gnome.png" || true
    fi
    echo "--- calls to the item"
    grep -E "member=(Activate|ContextMenu|ProvideXdgActivationToken|Event)" "$E2E_TMP/calls.log" 2>/dev/null | tail -n 10 || true
}
E2E_PHASE="set-up"

e2e_quick_profile 0 0 0
chmod 755 "$E2E_TMP"
SESSION="$E2E_TMP/session"
SHELL_HOME="$SESSION/home"
SHELL_RUN="$SESSION/run"
mkdir -p "$SHELL_RUN" "$SHELL_HOME/.config/glib-2.0/settings" "$SHELL_HOME/.local/share/gnome-shell/extensions/$PROBE"
cp "$HERE/gnome_probe.js" "$SHELL_HOME/.local/share/gnome-shell/extensions/$PROBE/extension.js"
cat >"$SHELL_HOME/.local/share/gnome-shell/extensions/$PROBE/metadata.json" <<JSON
{"uuid": "$PROBE", "name": "Quorvel test probe", "description": "End-to-end test calls", "shell-version": ["43"]}
JSON
# Settings in a key file instead of dconf: nothing to start on the bus. The
# AppIndicator extension is off at first.
cat >"$SHELL_HOME/.config/glib-2.0/settings/keyfile" <<KEYS
[org/gnome/shell]
enabled-extensions=['$PROBE']
welcome-dialog-last-shown-version='999'
KEYS
chown -R 65534:65534 "$SESSION"
chmod 700 "$SHELL_RUN"

e2e_shared_bus session >"$E2E_TMP/why" || fail "$(cat "$E2E_TMP/why")"
e2e_shared_bus system >"$E2E_TMP/why" || fail "$(cat "$E2E_TMP/why")"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/session.bus"

# Xwayland's sockets; the shell, not being root, cannot make the folder.
[ -d /tmp/.X11-unix ] || install -d -m 1777 /tmp/.X11-unix
chmod 644 "$FONTCONFIG_FILE"
AS_SHELL_USER=()
[ "$(id -u)" -ne 0 ] || AS_SHELL_USER=(setpriv --reuid=65534 --regid=65534 --clear-groups)
setsid env -i PATH=/usr/bin:/bin HOME="$SHELL_HOME" XDG_RUNTIME_DIR="$SHELL_RUN" \
    FONTCONFIG_FILE="$FONTCONFIG_FILE" GSETTINGS_BACKEND=keyfile XDG_SESSION_TYPE=wayland \
    DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
    DBUS_SYSTEM_BUS_ADDRESS="unix:path=$E2E_TMP/system.bus" \
    "${AS_SHELL_USER[@]}" gnome-shell --headless --wayland --virtual-monitor 1024x768 \
    >"$E2E_TMP/shell.log" 2>&1 &
E2E_GROUPS+=($!)

# Calls global.quorvelProbe.$1 inside the shell and prints its result.
shell() {
    local reply
    reply=$(gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.gnome.Shell.Eval "global.quorvelProbe.$1" 2>/dev/null) || return 1
    [[ $reply == "(true, '"* ]] || return 1
    reply=${reply#"(true, '"}
    reply=${reply%"')"}
    reply=${reply#\"}
    echo "${reply%\"}"
}
# A screenshot of the whole screen into $1 (for a look at a failure).
screenshot() {
    gdbus call --session --dest org.gnome.Shell.Screenshot --object-path /org/gnome/Shell/Screenshot \
        --method org.gnome.Shell.Screenshot.Screenshot false false "$SHELL_RUN/shot.png" >/dev/null &&
        cp "$SHELL_RUN/shot.png" "$1"
}
e2e_wait 'shell "busy()" >/dev/null' 60 || fail "the shell did not come up"
e2e_wait '[ -S "$SHELL_RUN/wayland-0" ]' 10 || fail "no Wayland socket"
e2e_wait '[ "$(shell "leaveOverview()")" = true ]' 60 || fail "the shell stays in the overview"
dbus-monitor "interface='org.kde.StatusNotifierItem'" "interface='com.canonical.dbusmenu'" >"$E2E_TMP/calls.log" 2>&1 &
E2E_PIDS+=($!)
XWAYLAND_DISPLAY=$(gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.gnome.Shell.Eval 'GLib.getenv("DISPLAY")' | sed -nE "s/.*'\"(:[0-9]+)\"'\)$/\1/p")
[ -n "$XWAYLAND_DISPLAY" ] || fail "the shell has no X display"
e2e_wait 'compgen -G "$SHELL_RUN/.mutter-Xwaylandauth.*" >/dev/null' 10 || fail "no Xwayland"
XWAYLAND_AUTH=$(compgen -G "$SHELL_RUN/.mutter-Xwaylandauth.*" | head -n1)

window() { shell "window('$TITLE')"; }
# A click (or $3 clicks, 0 for a move) with button $2 at "X Y" $1, as a
# person makes it; returns once it is over.
click() {
    local x y
    read -r x y <<<"$1"
    shell "click($x, $y, $2, ${3:-1})" >/dev/null || return 1
    e2e_wait '[ "$(shell "busy()")" = false ]' 10
}
# The exit button ("Свернуть" at 420,8 65x41 in the window).
content() { shell "content('$TITLE', 494, 249)"; }
exit_button() {
    local x y
    e2e_wait '[ -n "$(content)" ]' 10 || return 1
    read -r x y < <(content)
    click "$((x + 452)) $((y + 28))" 1
}
# Centre "X Y" of the program's icon in the panel, once it has been there
# for a second (the extension sets an item up in steps); fails while none.
icon() {
    local now seen since
    now=$(shell 'icon()') && [ -n "$now" ] || return 1
    seen=$(cat "$E2E_TMP/icon.seen" 2>/dev/null) || true
    if [ "${seen% at *}" != "$now" ]; then
        echo "$now at $SECONDS" >"$E2E_TMP/icon.seen"
        return 1
    fi
    since=${seen##* at }
    [ $((SECONDS - since)) -ge 1 ] || return 1
    echo "${now% *}"
}
# $1 clicks on the icon, once it is there and settled.
click_icon() {
    e2e_wait '[ -n "$(icon)" ]' 10 || fail "no icon in the panel to click: $(shell 'state()')"
    click "$(icon)" 1 "$1" || fail "the shell did not take a click on the icon"
}
# A double-click on the icon. The shell passes it to the item as Activate;
# an XEmbed icon (on X11 when the program came before the extension: Qt
# picks the kind of icon once per run) gets the clicks itself. Should the
# shell open its menu instead, the user closes it and double-clicks again,
# and the leg says so.
double_click_icon() {
    click_icon 2
    e2e_wait '[[ $(window) == shown* ]] || [ "$(shell "closeMenu()")" = true ]' 5 || return 0
    [[ $(window) == shown* ]] && return 0
    echo "($E2E_PHASE: the shell opened its menu for a double-click; double-clicked again)"
    click_icon 2
}
# Which kind of icon the program has in the panel: "item" (StatusNotifierItem)
# or "xembed".
icon_kind() {
    case $(shell 'icon()') in
        *appindicator-legacy:*) echo xembed ;;
        "") echo none ;;
        *) echo item ;;
    esac
}
# Centre "X Y" of entry $1 of the icon's open menu.
entry() { shell "menuEntry('$1')"; }
extension() { shell "extension('$INDICATORS', $1)" >/dev/null || fail "the shell did not switch the extension to $1"; }
# Whether "Свернуть" shows its hover frame: the top edge of the button
# drawn in white (the picture behind it has no white line there).
exit_button_framed() {
    local x y white
    read -r x y < <(content)
    [ -n "$x" ] || return 1
    gdbus call --session --dest org.gnome.Shell.Screenshot --object-path /org/gnome/Shell/Screenshot \
        --method org.gnome.Shell.Screenshot.ScreenshotArea "$((x + 420))" "$((y + 8))" 65 1 false \
        "$SHELL_RUN/edge.png" >/dev/null || return 1
    white=$(convert "$SHELL_RUN/edge.png" -fill black +opaque white -fill white -opaque white -format '%[fx:round(mean*w*h)]' info:)
    [ "$white" -ge 50 ]
}
# Whether the window is shown and stays shown for 2 s, time in which an
# arriving area takes the window if it is to.
stays_shown() {
    local end=$((SECONDS + 2))
    while [ $SECONDS -lt $end ]; do
        [[ $(window) == shown* ]] || return 1
        sleep 0.2
    done
}

# The exit button with no area minimises the window; the user brings it
# back through the shell, and it stays on screen when the extension comes
# (the login race).
broughtBackStays() {
    exit_button || fail "no exit button"
    e2e_wait '[[ $(window) == minimized* ]]' 10 || fail "without an area the exit button did not minimise: $(window)"
    [ "$(shell "bringBack('$TITLE')")" = true ] || fail "the shell has no window to bring back"
    e2e_wait '[[ $(window) == shown,focus* ]]' 10 || fail "the shell did not bring the window back: $(window)"
    extension true
    e2e_wait '[ -n "$(icon)" ]' 20 || fail "no icon in the panel after the extension came"
    RACE_ICON=$(icon_kind)
    [ "$RACE_ICON" = item ] || [ "$QT_QPA_PLATFORM" = xcb ] || fail "on Wayland the icon is no StatusNotifierItem: $RACE_ICON"
    stays_shown || fail "the window the user brought back left the screen when the area came: $(window)"
}

# The exit button puts the window into the area, and a double-click on the
# icon brings it back with the focus.
intoAreaAndBack() {
    exit_button || fail "no exit button"
    e2e_wait '[ "$(window)" = none ]' 10 || fail "the exit button did not put the window into the area: $(window)"
    [ -n "$(shell 'icon()')" ] || fail "the icon went away with the window"
    double_click_icon || fail "no double-click"
    e2e_wait '[[ $(window) == shown,focus* ]]' 10 || fail "a double-click on the icon did not bring the window back with the focus: $(window)"
    # The pointer is at the panel, not over the exit button.
    ! exit_button_framed || fail "\"Свернуть\" shows its hover frame with the pointer at the panel"
}

# Ends the program with "Закрыть" from the shell's menu of the icon.
closeFromMenu() {
    click_icon 1
    e2e_wait '[ -n "$(entry Закрыть)" ]' 10 || fail "a click on the icon opened no menu with \"Закрыть\""
    click "$(entry Закрыть)" 1 || fail "the shell did not take a click on \"Закрыть\""
    e2e_wait '! kill -0 $PID 2>/dev/null' 10 || fail "\"Закрыть\" did not end the program"
    local code=0
    wait "$PID" || code=$?
    [ "$code" = 0 ] || fail "\"Закрыть\" ended the program with exit code $code"
    e2e_wait '[ -z "$(shell "icon()")" ]' 10 || fail "the icon stayed after the program ended"
}

# Ends the program with SIGTERM; $1 is the count of starts stored.
terminate() {
    e2e_terminate Started="$1" >"$E2E_TMP/why" || fail "$(cat "$E2E_TMP/why")"
    e2e_wait '[ -z "$(shell "icon()")" ]' 10 || fail "the icon stayed after the program ended"
}

run_platform() {
    E2E_PHASE=$1
    e2e_quick_profile 0 0 0
    e2e_store OnExit=49

    # The usual session: the extension is there before the program.
    extension true
    e2e_launch "$QUORVEL"
    e2e_wait '[[ $(window) == shown* ]]' 20 || fail "the window did not come: $(window)"
    e2e_wait '[ -n "$(icon)" ]' 20 || fail "no icon in the panel"
    [ "$(icon_kind)" = item ] || fail "with the extension there before the program the icon is no StatusNotifierItem: $(icon_kind)"
    intoAreaAndBack
    exit_button || fail "no exit button"
    e2e_wait '[ "$(window)" = none ]' 10 || fail "the exit button did not put the window into the area again: $(window)"
    click_icon 1
    e2e_wait '[ -n "$(entry Quorvel)" ]' 10 || fail "a click on the icon opened no menu with \"Quorvel\""
    [ "$(window)" = none ] || fail "a single click brought the window back: $(window)"
    click "$(entry Quorvel)" 1 || fail "the shell did not take a click on \"Quorvel\""
    e2e_wait '[[ $(window) == shown* ]]' 10 || fail "\"Quorvel\" in the menu did not bring the window back: $(window)"
    # The screen lock switches the extension off and on again.
    exit_button || fail "no exit button"
    e2e_wait '[ "$(window)" = none ]' 10 || fail "the exit button did not put the window into the area: $(window)"
    extension false
    e2e_wait '[[ $(window) == minimized* ]]' 10 || fail "with the extension gone the window did not come back minimised: $(window)"
    extension true
    e2e_wait '[ "$(window)" = none ]' 20 || fail "the window did not go back into the area with the extension: $(window)"
    closeFromMenu

    # The login race: the extension comes after the program.
    extension false
    e2e_launch "$QUORVEL"
    e2e_wait '[[ $(window) == shown* ]]' 20 || fail "the window did not come: $(window)"
    broughtBackStays
    intoAreaAndBack
    terminate 2

    # Starts into the area: with the extension after the program, and with it there.
    e2e_store AutoStartInTray=51
    extension false
    e2e_launch "$QUORVEL"
    e2e_wait '[ "$(e2e_value Started)" = 3 ]' 20 || fail "the start into the area was not counted"
    e2e_wait '[[ $(window) == minimized* ]]' 10 || fail "a start into the area with no area did not minimise: $(window)"
    extension true
    e2e_wait '[ -n "$(icon)" ]' 20 || fail "no icon in the panel after the extension came"
    e2e_wait '[ "$(window)" = none ]' 10 || fail "a start into the area did not end there once the extension came: $(window)"
    terminate 3
    e2e_launch "$QUORVEL"
    e2e_wait '[ "$(e2e_value Started)" = 4 ]' 20 || fail "the start into the area was not counted"
    e2e_wait '[ -n "$(icon)" ]' 20 || fail "no icon in the panel"
    [ "$(icon_kind)" = item ] || fail "with the extension there before the program the icon is no StatusNotifierItem: $(icon_kind)"
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        [ "$(window)" = none ] || fail "a start into the area with the extension there showed the window: $(window)"
        sleep 0.1
    done
    double_click_icon || fail "no double-click"
    e2e_wait '[[ $(window) == shown,focus* ]]' 10 || fail "a double-click did not bring the window back after a start into the area: $(window)"
    terminate 4
    echo "$E2E_PHASE: exit button, double-click, the shell's menu, the screen lock, \"Закрыть\"; the login race kept the window the user brought back (icon: $RACE_ICON); starts into the area"
}

export WAYLAND_DISPLAY="$SHELL_RUN/wayland-0" QT_QPA_PLATFORM=wayland
run_platform Wayland
unset WAYLAND_DISPLAY
export DISPLAY="$XWAYLAND_DISPLAY" XAUTHORITY="$XWAYLAND_AUTH" QT_QPA_PLATFORM=xcb
run_platform Xwayland
