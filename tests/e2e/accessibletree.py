#!/usr/bin/python3
"""Prints the accessible tree of one application as the AT-SPI bus gives it to a
screen reader, one object a line: depth, role, name, description, states, the
key binding of its first action and its value (current/maximum, for scroll
bars and the like), separated by tabs (tabs and line breaks inside a text shown
as spaces).

accessibletree.py APPLICATION [SECONDS]: waits up to SECONDS (default 10) for
an application of that name on the bus. Exit 2 when it never comes.

accessibletree.py --announced SECONDS: prints "listening" once it listens, then
for SECONDS one line for each change of an object's name or description that
the bus announces, as a screen reader hears of it: role, name, description."""

import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The bindings call some of the interface getters old; they still answer.
warnings.simplefilter("ignore", DeprecationWarning)


def flat(text):
    return (text or "").replace("\t", " ").replace("\r", " ").replace("\n", " ")


def states(node):
    names = []
    state_set = node.get_state_set()
    for state in (Atspi.StateType.FOCUSED, Atspi.StateType.CHECKED, Atspi.StateType.ACTIVE,
                  Atspi.StateType.SHOWING):
        if state_set.contains(state):
            names.append(state.value_nick)
    return ",".join(names)


def key_binding(node):
    try:
        action = node.get_action_iface()
        if action is not None and action.get_n_actions() > 0:
            return action.get_key_binding(0) or ""
    except Exception:  # an object without actions
        pass
    return ""


def value(node):
    try:
        iface = node.get_value_iface()
        if iface is not None:
            return "%d/%d" % (iface.get_current_value(), iface.get_maximum_value())
    except Exception:  # an object without a value
        pass
    return ""


def dump(node, depth):
    print("\t".join([str(depth), node.get_role_name(), flat(node.get_name()), flat(node.get_description()),
                     states(node), key_binding(node), value(node)]))
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            dump(child, depth + 1)


def announced(seconds):
    def heard(event):
        node = event.source
        print("\t".join([node.get_role_name(), flat(node.get_name()), flat(node.get_description())]), flush=True)

    listener = Atspi.EventListener.new(heard)
    listener.register("object:property-change:accessible-description")
    listener.register("object:property-change:accessible-name")
    print("listening", flush=True)
    GLib.timeout_add(int(seconds * 1000), lambda: Atspi.event_quit() or False)
    Atspi.event_main()
    return 0


def main():
    if sys.argv[1] == "--announced":
        return announced(float(sys.argv[2]))
    wanted = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    deadline = time.monotonic() + seconds
    while True:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == wanted:
                dump(app, 0)
                return 0
        if time.monotonic() > deadline:
            print("no application named %s on the bus" % wanted, file=sys.stderr)
            return 2
        time.sleep(0.2)


if __name__ == "__main__":
    sys.exit(main())
