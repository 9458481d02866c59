# SPDX-License-Identifier: MIT
# xfwm4 with xfce4-panel, whose notification area plugin runs the
# StatusNotifierItem watcher and hosts the items: autostart puts the program
# there; when the panel is killed the window comes back minimised, and when
# the panel is started again the window goes back into it; the panel's
# activation then restores it.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_desktop.sh"
source "$(dirname "$0")/e2e_bus.sh"
e2e_in_session_bus "$@"
QUORVEL=$1

# One panel with the notification area alone.
start_panel() {
    xfce4-panel >"$E2E_TMP/panel.log" 2>&1 &
    PANEL_PID=$!
    E2E_PIDS+=($PANEL_PID)
    e2e_wait e2e_watcher_up 20 || fail "xfce4-panel's watcher did not come up"
}

e2e_quick_profile 0 0 0
e2e_store AutoStartInTray=51
mkdir -p "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
cat >"$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml/xfce4-panel.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="26"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
XML
# The settings daemon the panel reads its configuration from is started by
# the bus, with the bus's environment.
dbus-update-activation-environment HOME XDG_CONFIG_HOME XDG_RUNTIME_DIR FONTCONFIG_FILE

e2e_start_x
dbus-update-activation-environment DISPLAY
e2e_start_wm xfwm4 --compositor=off || fail "xfwm4 did not come up"
start_panel

e2e_launch "$QUORVEL"
e2e_sni item >/dev/null || fail "the program registered no item with the panel"
e2e_wait '[ "$(e2e_value Started)" = 1 ]' 10 || fail "main window not set up"
e2e_wait '[ -n "$(main_window)" ] && ! viewable' 10 || fail "autostart left the window on screen"

kill "$PANEL_PID"
wait "$PANEL_PID" 2>/dev/null || true
e2e_wait '[ "$(wm_state)" = Iconic ]' 10 || fail "panel gone, the window did not come back minimised (state '$(wm_state)')"
start_panel
e2e_sni item >/dev/null || fail "the item did not register with the restarted panel"
e2e_wait '! viewable && [ "$(wm_state)" != Iconic ]' 10 ||
    fail "the window did not go back into the panel (state '$(wm_state)')"
e2e_sni activate || fail "Activate failed"
e2e_wait 'viewable' 5 || fail "activation did not restore the window"
echo "xfce4-panel: item hosted; panel killed, window back minimised; panel restarted, window back in it; activation restored it"
