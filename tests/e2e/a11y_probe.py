# SPDX-License-Identifier: MIT
"""Reads a running program through the accessibility bus, as a screen reader does.

Usage (Debian's /usr/bin/python3, which has pyatspi):
  a11y_probe.py windows PID          showing windows: role|name|width x height
  a11y_probe.py tree PID [WINDOW]    every object below the window (default:
                                     the first showing one):
                                     role|name|description|value|showing,enabled
  a11y_probe.py press PID NAME       presses the showing, enabled push button NAME
  a11y_probe.py run PID NAME SECONDS presses NAME, waits for the answer run's
                                     announcements and prints the first
                                     answer (ДА, НЕТ, YES, NO) and how many
                                     times an answer was announced
Exit code 1 when the application, the window or the button is missing, or
no answer arrived in time.
"""
import sys

import pyatspi
from gi.repository import GLib

ANSWERS = {"ДА", "НЕТ", "YES", "NO"}
RESULTS = ("Вот Ваш результат!", "Here is your result!")


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    fail(f"no accessible application with pid {pid}")


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def states(obj):
    state = obj.getState()
    return ",".join([
        "showing" if state.contains(pyatspi.STATE_SHOWING) else "hidden",
        "enabled" if state.contains(pyatspi.STATE_ENABLED) else "disabled",
    ])


def windows(app):
    return [w for w in app if w is not None and showing(w)]


def descendants(obj):
    for child in obj:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def value_of(obj):
    try:
        return str(int(obj.queryValue().currentValue))
    except NotImplementedError:
        return ""


def size_of(obj):
    extents = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return f"{extents.width}x{extents.height}"


def button(app, name):
    for w in windows(app):
        for obj in descendants(w):
            if obj.getRole() == pyatspi.ROLE_PUSH_BUTTON and obj.name == name and showing(obj):
                if not obj.getState().contains(pyatspi.STATE_ENABLED):
                    fail(f"button '{name}' is disabled")
                return obj
    fail(f"no showing button '{name}'")


def press(obj):
    actions = obj.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == "Press":
            actions.doAction(i)
            return
    fail(f"button '{obj.name}' has no Press action")


def run(app, name, seconds):
    start = button(app, name)
    answers = []
    panel = []

    # Names are read when an event is handled, not when it was sent, and the
    # program answers no read while it blocks in a fade: an event sent just
    # before the last tick reads as the answer. The order of events is sure,
    # though: the last tick sets the text panel, then the answer; the panel's
    # mirror label repeats the text at a later tick. So the answers announced
    # are the ones between the panel's and the mirror's result text.
    def on_name(event):
        if event.source.getRole() != pyatspi.ROLE_LABEL:
            return
        text = event.source.name
        if text.startswith(RESULTS):
            if not panel:
                panel.append(event.source)
            elif event.source != panel[0]:
                pyatspi.Registry.stop()
        elif panel and text in ANSWERS:
            answers.append(text)

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    GLib.idle_add(lambda: press(start) and False)
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() and False)
    pyatspi.Registry.start()
    if not answers:
        fail(f"no answer announced within {seconds} s")
    print(f"{answers[0]} {len(answers)}")


def main():
    command, pid = sys.argv[1], int(sys.argv[2])
    app = application(pid)
    if command == "windows":
        for w in windows(app):
            print(f"{w.getRoleName()}|{w.name}|{size_of(w)}")
    elif command == "tree":
        shown = windows(app)
        wanted = sys.argv[3] if len(sys.argv) > 3 else None
        matches = [w for w in shown if wanted is None or w.name == wanted]
        if not matches:
            fail(f"no showing window '{wanted}'")
        for obj in descendants(matches[0]):
            print(f"{obj.getRoleName()}|{obj.name}|{obj.description}|{value_of(obj)}|"
                  f"{states(obj)}")
    elif command == "press":
        press(button(app, sys.argv[3]))
    elif command == "run":
        run(app, sys.argv[3], float(sys.argv[4]))
    else:
        fail(f"unknown command {command}")


main()
