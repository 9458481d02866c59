# SPDX-License-Identifier: MIT
"""A stand-in StatusNotifierItem host for the end-to-end tests, and the
client calls that look at and drive the registered item.

  sni_host.py watch            run the watcher (org.kde.StatusNotifierWatcher)
  sni_host.py item             print the registered item's service, waiting for it
  sni_host.py title            print the item's Title
  sni_host.py tooltip          print the title of the item's ToolTip
  sni_host.py menu             print the labels of the item's menu, one a line
  sni_host.py activate         call the item's Activate
  sni_host.py context X Y      call the item's ContextMenu, as a host that draws no menu does
  sni_host.py click LABEL      send "clicked" to the menu entry with that label
"""
import sys
import time

import dbus
import dbus.service

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"
PROPERTIES = "org.freedesktop.DBus.Properties"

# Qt reads the host's presence through introspection, so the properties
# must be in the introspection data, not only behind Get.
INTROSPECTION = """<!DOCTYPE node PUBLIC "-//freedesktop//DTD D-BUS Object Introspection 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd">
<node>
  <interface name="org.freedesktop.DBus.Introspectable">
    <method name="Introspect"><arg name="xml" type="s" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get">
      <arg name="interface" type="s" direction="in"/>
      <arg name="name" type="s" direction="in"/>
      <arg name="value" type="v" direction="out"/>
    </method>
    <method name="GetAll">
      <arg name="interface" type="s" direction="in"/>
      <arg name="values" type="a{sv}" direction="out"/>
    </method>
  </interface>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>
"""


class Watcher(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, WATCHER_PATH)
        self.items = []

    @dbus.service.method("org.freedesktop.DBus.Introspectable", out_signature="s")
    def Introspect(self):
        return INTROSPECTION

    @dbus.service.method(WATCHER, in_signature="s", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        # An item may name itself by object path; it then lives at its sender.
        name = sender + service if service.startswith("/") else service
        if name not in self.items:
            self.items.append(name)
            self.StatusNotifierItemRegistered(name)

    @dbus.service.method(WATCHER, in_signature="s")
    def RegisterStatusNotifierHost(self, service):
        self.StatusNotifierHostRegistered()

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, service):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemUnregistered(self, service):
        pass

    @dbus.service.signal(WATCHER, signature="")
    def StatusNotifierHostRegistered(self):
        pass

    def properties(self):
        return {
            "RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(True),
            "ProtocolVersion": dbus.Int32(0),
        }

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.properties()[name]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self.properties()


def watch():
    from dbus.mainloop.glib import DBusGMainLoop
    from gi.repository import GLib

    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    watcher = Watcher(bus)
    name = dbus.service.BusName(WATCHER, bus)
    GLib.MainLoop().run()
    del watcher, name


def item_service(bus, timeout=10.0):
    deadline = time.monotonic() + timeout
    while True:
        try:
            watcher = bus.get_object(WATCHER, WATCHER_PATH)
            items = watcher.Get(WATCHER, "RegisteredStatusNotifierItems", dbus_interface=PROPERTIES)
            if items:
                return str(items[0])
        except dbus.DBusException:
            pass
        if time.monotonic() > deadline:
            sys.exit("no item registered")
        time.sleep(0.1)


def split(service):
    # "name/path", "name@/path" (GNOME's AppIndicator extension) or a bare
    # name whose item lives at /StatusNotifierItem.
    if "@/" in service:
        name, path = service.split("@/", 1)
        return name, "/" + path
    if "/" in service:
        name, path = service.split("/", 1)
        return name, "/" + path
    return service, "/StatusNotifierItem"


def item_property(bus, name):
    service, path = split(item_service(bus))
    return bus.get_object(service, path).Get(ITEM, name, dbus_interface=PROPERTIES)


def menu_entries(bus):
    service, _ = split(item_service(bus))
    menu_path = item_property(bus, "Menu")
    menu = bus.get_object(service, menu_path)
    _, layout = menu.GetLayout(0, -1, dbus.Array([], signature="s"), dbus_interface=MENU)
    entries = []
    for child in layout[2]:
        entry_id, props, _ = child
        if props.get("type") == "separator":
            continue
        entries.append((int(entry_id), str(props.get("label", ""))))
    return menu, entries


def main(argv):
    command = argv[1] if len(argv) > 1 else ""
    if command == "watch":
        watch()
        return
    bus = dbus.SessionBus()
    if command == "item":
        print(item_service(bus))
    elif command == "title":
        print(item_property(bus, "Title"))
    elif command == "tooltip":
        print(item_property(bus, "ToolTip")[2])
    elif command == "menu":
        for _, label in menu_entries(bus)[1]:
            print(label)
    elif command == "activate":
        service, path = split(item_service(bus))
        bus.get_object(service, path).Activate(0, 0, dbus_interface=ITEM)
    elif command == "context":
        service, path = split(item_service(bus))
        bus.get_object(service, path).ContextMenu(int(argv[2]), int(argv[3]), dbus_interface=ITEM)
    elif command == "click":
        menu, entries = menu_entries(bus)
        ids = [entry_id for entry_id, label in entries if label == argv[2]]
        if not ids:
            sys.exit("no menu entry " + argv[2])
        menu.Event(ids[0], "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0),
                   dbus_interface=MENU)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
