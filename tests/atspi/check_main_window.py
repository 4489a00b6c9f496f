#!/usr/bin/python3
"""Walks the running Vornik's accessible tree through the AT-SPI registry, as a screen reader
does, types the worked example into the main window's fields through the same interfaces, and
checks the names, roles and states of its controls and results."""

import sys
import time

import pyatspi

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def find_application(name, seconds=20):
    desktop = pyatspi.Registry.getDesktop(0)
    end = time.time() + seconds
    while time.time() < end:
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def descendants(accessible):
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def by_name(window, role, name):
    """The control of the role whose name is or begins with `name`."""
    for node in descendants(window):
        if node.getRoleName() == role and (node.name == name or node.name.startswith(name + ":")):
            return node
    return None


def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def main():
    app = find_application("vornik")
    if app is None:
        print("the program did not appear on the accessibility bus")
        return 1
    window = next((w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
                   if w is not None and w.name == "Vornik"), None)
    if window is None:
        print("no window named Vornik")
        return 1

    fields = {
        "Tolerance": ".014",
        "Hole diameter, maximum": "0.2525+.01-.005",
        "Y dimension, maximum": "1.005",
        "Y dimension, minimum": "0.995",
        "X dimension, maximum": "2.004",
        "X dimension, minimum": "1.996",
        "Actual hole diameter": "0.2515",
        "Actual Y": "1.004",
        "Actual X": "1.997",
    }
    for name, text in fields.items():
        field = by_name(window, "text", name)
        check(field is not None, f"no text field named {name!r}")
        if field is None:
            continue
        check({"editable", "focusable"} <= states(field), f"{name}: not an editable, focusable field")
        field.queryEditableText().setTextContents(text)
    check(by_name(window, "text", "Hole diameter, minimum") is not None, "no field 'Hole diameter, minimum'")

    mmc = by_name(window, "check box", "Apply maximum material condition")
    dia = by_name(window, "check box", "Diameter tolerance zone")
    check(mmc is not None and dia is not None, "check boxes not named")
    if mmc is not None:
        check("checked" not in states(mmc), "MMC checked at start")
        action = mmc.queryAction()
        action.doAction(0)
        time.sleep(0.5)
        check("checked" in states(mmc), "MMC not checked after its action")
    if dia is not None:
        check("checked" in states(dia), "Diameter not checked")

    expected = {
        "Vornik of hole": "Vornik of hole: 0.0100",
        "Bonus tolerance": "Bonus tolerance: 0.0040",
        "Vornik at MMC": "Vornik at MMC: 0.0060",
        "Hole diameter, mid value": "Hole diameter, mid value: (0.2550)",
        "Y dimension, mid value": "Y dimension, mid value: (1.0000)",
        "X dimension, mid value": "X dimension, mid value: (2.0000)",
    }
    for name, spoken in expected.items():
        label = by_name(window, "label", name)
        check(label is not None, f"no result named {name!r}")
        if label is not None:
            check(label.name == spoken, f"{name}: {label.name!r}, expected {spoken!r}")
            check(label.description != "", f"{name}: no description")

    # Out of tolerance is said in words, not only in red.
    tolerance = by_name(window, "text", "Tolerance")
    if tolerance is not None:
        tolerance.queryEditableText().setTextContents(".008")
        time.sleep(0.3)
        position = by_name(window, "label", "Vornik of hole")
        check(position is not None and position.name == "Vornik of hole: 0.0100, out of tolerance",
              f"alarm not spoken: {position.name if position else None!r}")

    for name in ("Help", "Print", "Clear", "Close"):
        button = by_name(window, "push button", name)
        check(button is not None and "focusable" in states(button), f"no focusable button {name!r}")

    if failures:
        print("\n".join(failures))
        return 1
    print("the accessible tree holds every name, role and state checked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
