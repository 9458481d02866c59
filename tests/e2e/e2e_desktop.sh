# SPDX-License-Identifier: MIT
# Real desktop parts from Debian on the X server of e2e_lib.sh: window
# managers, panels with an XEmbed notification area, and the program's icon
# in such an area. Sourcing defines functions only.

# A window manager ($@, default openbox) on the current display; waits until
# it has announced itself.
e2e_start_wm() {
    [ $# -gt 0 ] || set -- openbox --sm-disable
    "$@" >"$E2E_TMP/$1.log" 2>&1 &
    E2E_PIDS+=("$!")
    e2e_wait 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' 20
}

# KWin (X11) on the current display, on a session bus of its own
# (e2e_start_session_bus, e2e_bus.sh); waits until it has announced itself.
e2e_start_kwin() {
    # It answers at once only when the bus's activation environment has the
    # display (else after 45-55 s).
    dbus-update-activation-environment DISPLAY
    # Without compositing: no OpenGL under Xvfb.
    KWIN_COMPOSE=N setsid kwin_x11 >"$E2E_TMP/kwin.log" 2>&1 &
    E2E_GROUPS+=("$!")
    e2e_wait 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' 20
}

# An XEmbed notification area (trayer) on the current display; waits until
# it owns the system-tray selection of screen 0. Sets TRAYER_PID.
e2e_start_tray() {
    trayer --edge top --align right --widthtype pixel --width 120 --height 24 \
        --transparent false >"$E2E_TMP/trayer.log" 2>&1 &
    TRAYER_PID=$!
    E2E_PIDS+=("$TRAYER_PID")
    e2e_wait 'xdotool search --class trayer >/dev/null 2>&1' 10
}

# tint2, a panel with an XEmbed notification area, with its own settings;
# does not wait. Sets TINT2_PID.
e2e_start_tint2() {
    tint2 >"$E2E_TMP/tint2.log" 2>&1 &
    TINT2_PID=$!
    E2E_PIDS+=("$TINT2_PID")
}

# The notification area is XEmbed's alone: a StatusNotifierItem host on the
# session bus would take the icon over D-Bus.
e2e_xembed_only() {
    unset DBUS_SESSION_BUS_ADDRESS
}

# Centre "X Y" of the program's icon in an XEmbed area (trayer, tint2, ...);
# fails while no area holds an icon of the program.
e2e_tray_icon() {
    # Embedded, so below some top-level window of the area.
    e2e_tree_centre "$(xwininfo -root -tree 2>/dev/null | grep -E '^ {6,}0x[0-9a-f]+ "Quorvel": \("quorvel"' | head -n1)"
}

# Waits up to $1 seconds (default 10) for the program's icon in an XEmbed
# area; sets ICON_X and ICON_Y to its centre.
e2e_wait_icon() {
    e2e_wait 'e2e_tray_icon >/dev/null' "${1:-10}" || return 1
    read -r ICON_X ICON_Y < <(e2e_tray_icon)
}

# A left double-click on the program's icon in an XEmbed area: at "$1 $2"
# when given, else where the icon is now.
e2e_double_click_icon() {
    local x=${1:-} y=${2:-}
    [ -n "$x" ] || read -r x y < <(e2e_tray_icon)
    e2e_double_click_at "$x" "$y"
}
