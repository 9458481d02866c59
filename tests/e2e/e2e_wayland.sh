# SPDX-License-Identifier: MIT
# A Wayland desktop for the legs of e2e_lib.sh: a headless compositor and
# what it shows. Sourcing defines functions only.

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
    E2E_GROUPS+=("$!")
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
