#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT

"""What a screen reader receives on the desktop's accessibility bus after Go, as Orca receives it.

The program runs on an X display with the accessibility bus up (with_accessibility_bus.sh); this
script finds it on the bus, types the everyday run's wrist and weight and presses its options and
Go through their accessible actions, as an assistive technology can, and listens as Orca listens:
a notification that starts showing is spoken with its name. Two equal runs in a row must each
be spoken once, with the lines the panels show, top to bottom.

Usage: atspi_outcome_test.py PROGRAM CASES_DIR
"""

import json
import os
import subprocess
import sys

import pyatspi
from gi.repository import GLib

# How long the program may take to come onto the bus, and a run to be spoken; reaching either
# means the thing never happened, not that it was slow.
PATIENCE_SECONDS = 30


def everyday_run(cases_dir):
    with open(os.path.join(cases_dir, "everyday.json"), encoding="utf-8") as table:
        return json.load(table)["rows"][0]


def accessible_names(cases_dir):
    with open(os.path.join(cases_dir, "accessible_names.json"), encoding="utf-8") as table:
        return {row["control"]: row["name"] for row in json.load(table)["rows"]}


def find_application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.name == name:
            return application
    return None


def find_named(root, name):
    return pyatspi.findDescendant(root, lambda node: node is not None and node.name == name)


def press(control):
    actions = control.queryAction()
    offered = [actions.getName(index) for index in range(actions.nActions)]
    for index, name in enumerate(offered):
        if name.lower() in ("press", "toggle", "click"):
            actions.doAction(index)
            return
    raise AssertionError(f"{control.name} offers no press action, only {offered}")


def type_into(field, text):
    editable = field.queryEditableText()
    editable.setTextContents(text)


def main(program, cases_dir):
    run = everyday_run(cases_dir)
    names = accessible_names(cases_dir)
    expected = "\n".join(run["lines"])
    window = subprocess.Popen([program])
    heard = []
    failures = []
    go = []
    loop = GLib.MainLoop()

    def on_showing(event):
        if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            heard.append(event.source.name)
            if len(heard) == 1:
                # Go again once the first run has been spoken: a press through the bus clicks
                # the button a moment later, and a second press meanwhile would be lost.
                GLib.idle_add(press_again)
            else:
                loop.quit()

    def press_again():
        press(go[0])
        return False

    def give_up():
        failures.append("gave up waiting")
        loop.quit()
        return False

    def drive():
        application = find_application(os.path.basename(program))
        if application is None:
            return True  # not on the bus yet: ask again
        try:
            type_into(find_named(application, names["Edit2"]), run["wrist"])
            type_into(find_named(application, names["Edit1"]), run["weight"])
            for option in run["options"]:
                press(find_named(application, names[option]))
            go.append(find_named(application, names["Button1"]))
            press(go[0])
        except Exception as error:  # any failure ends the test, with its reason
            failures.append(f"could not drive the window: {error!r}")
            loop.quit()
        return False

    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    GLib.timeout_add(200, drive)
    GLib.timeout_add_seconds(PATIENCE_SECONDS, give_up)
    try:
        loop.run()
    finally:
        window.terminate()
        window.wait()

    if heard != [expected, expected]:
        failures.append(f"heard {heard!r}, expected the twelve lines twice: {expected!r}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
