#!/usr/bin/python3
"""Prints the program's window as assistive technology sees it over AT-SPI: one line per
control with its role, name, state, description and value, indented by depth.

    tools/a11y/tree.py [--app LumivoMemory] [--press NAME ...] [--all]

--press activates the control of that name on screen (its press action, as a screen
reader's user does) before the tree is printed; several are pressed in turn. Without --all,
controls that are not on screen and unnamed containers are left out (their children show).
The program must run with accessibility on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, or a screen
reader running) on the same session bus; tools/a11y/run.sh starts both headless.
Needs the system's python3-pyatspi.
"""

import argparse
import sys
import time

import pyatspi

CONTAINERS = {"filler", "panel", "unknown", "client", "frame", "window"}
STATE_WORDS = (
    (pyatspi.STATE_FOCUSED, "focused"),
    (pyatspi.STATE_BUSY, "busy"),
    (pyatspi.STATE_EXPANDED, "expanded"),
    (pyatspi.STATE_COLLAPSED, "collapsed"),
)


def find_app(name, wait):
    deadline = time.time() + wait
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.5)
    return None


def state_words(acc):
    state = acc.getState()
    words = [] if state.contains(pyatspi.STATE_SENSITIVE) else ["unavailable"]
    words += [word for flag, word in STATE_WORDS if state.contains(flag)]
    return words


def value_of(acc):
    try:
        value = acc.queryValue()
    except NotImplementedError:
        return None
    return f"{value.currentValue:g} of {value.maximumValue:g}"


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def walk(acc, depth, everything, out):
    if not (everything or showing(acc)):
        return
    role = acc.getRoleName()
    listed = everything or bool(acc.name) or role not in CONTAINERS
    if listed:
        line = f"{'  ' * depth}[{role}] \"{acc.name or ''}\""
        words = state_words(acc)
        if words:
            line += " (" + ", ".join(words) + ")"
        if acc.description:
            line += f" — {acc.description}"
        value = value_of(acc)
        if value:
            line += f" value {value}"
        out.append(line)
    for child in acc:
        if child is not None:
            walk(child, depth + 1 if listed else depth, everything, out)


def find_named(acc, name):
    if acc.name == name and showing(acc):
        return acc
    for child in acc:
        found = find_named(child, name) if child is not None else None
        if found:
            return found
    return None


def press(app, name):
    target = find_named(app, name)
    if target is None:
        sys.exit(f"no control named {name!r} on screen")
    action = target.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "ShowMenu", "showMenu"):
            action.doAction(i)
            time.sleep(1.5)  # the next page builds
            return
    names = [action.getName(i) for i in range(action.nActions)]
    sys.exit(f"{name!r} offers no press action (only {names})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", default="LumivoMemory")
    parser.add_argument("--press", action="append", default=[])
    parser.add_argument("--all", action="store_true")
    parser.add_argument("--wait", type=float, default=20.0)
    args = parser.parse_args()
    app = find_app(args.app, args.wait)
    if app is None:
        sys.exit(f"{args.app} is not on the accessibility bus")
    time.sleep(1.0)
    for name in args.press:
        press(app, name)
    out = []
    walk(app, 0, args.all, out)
    print("\n".join(out))


if __name__ == "__main__":
    main()
