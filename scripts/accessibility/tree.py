"""Reads the program's accessibility tree as a screen reader does, and acts on it.

    tree.py dump [--all]                 every showing node: role, name, states, value, actions
    tree.py act NAME [ACTION]            calls ACTION (default: the first) on the first node
                                         named NAME that offers it
    tree.py set NAME VALUE               sets the value of the node named NAME

Run it on the session bus of the program (scripts/accessibility/run-with-screen-reader.sh).
The program is the application named "Paginor" or, failing that, the only one with a window.
"""
import signal
import sys

import pyatspi

INTERESTING = (
    pyatspi.STATE_ENABLED, pyatspi.STATE_SENSITIVE, pyatspi.STATE_FOCUSABLE,
    pyatspi.STATE_FOCUSED, pyatspi.STATE_CHECKABLE, pyatspi.STATE_CHECKED,
    pyatspi.STATE_SELECTED, pyatspi.STATE_SHOWING, pyatspi.STATE_VISIBLE,
    pyatspi.STATE_EDITABLE, pyatspi.STATE_BUSY,
)


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [app for app in desktop if app is not None]
    for app in apps:
        if app.name and "paginor" in app.name.lower():
            return app
    with_windows = [app for app in apps if app.childCount > 0]
    if len(with_windows) == 1:
        return with_windows[0]
    sys.exit("no Paginor on the accessibility bus: " + ", ".join(a.name for a in apps))


def states(node):
    held = node.getState()
    return [pyatspi.stateToString(s) for s in INTERESTING if held.contains(s)]


def value_of(node):
    try:
        value = node.queryValue()
    except NotImplementedError:
        return None
    return f"{value.currentValue:g} in {value.minimumValue:g}..{value.maximumValue:g}"


def actions_of(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def describe(node):
    parts = [node.getRoleName(), repr(node.name)]
    if node.description:
        parts.append(f"desc={node.description!r}")
    parts.append("[" + " ".join(states(node)) + "]")
    value = value_of(node)
    if value:
        parts.append(f"value={value}")
    actions = actions_of(node)
    if actions:
        parts.append("actions=" + ",".join(actions))
    if node.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC, pyatspi.ROLE_HEADING):
        try:
            text = node.queryText()
            content = text.getText(0, -1)
            if content and content != node.name:
                parts.append(f"text={content!r}")
        except NotImplementedError:
            pass
    return " ".join(parts)


def walk(node, depth, everything):
    for child in node:
        if child is None:
            continue
        showing = child.getState().contains(pyatspi.STATE_SHOWING)
        if showing or everything:
            print("  " * depth + describe(child))
            walk(child, depth + 1, everything)


def find(node, name, action=None):
    for child in node:
        if child is None:
            continue
        if (child.name == name and child.getState().contains(pyatspi.STATE_SHOWING)
                and (action is None or action in actions_of(child))):
            return child
        found = find(child, name, action)
        if found is not None:
            return found
    return None


def main(argv):
    if not argv:
        sys.exit(__doc__)
    app = program()
    if argv[0] == "dump":
        walk(app, 0, "--all" in argv)
        return
    wanted = argv[2] if argv[0] == "act" and len(argv) > 2 else None
    node = find(app, argv[1], wanted) or find(app, argv[1]) if len(argv) > 1 else None
    if node is None:
        sys.exit(f"no showing node named {argv[1]!r}" if len(argv) > 1 else __doc__)
    if argv[0] == "act":
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        wanted = wanted or (names[0] if names else None)
        if wanted not in names:
            sys.exit(f"{argv[1]!r} offers {names}")
        print(action.doAction(names.index(wanted)))
    elif argv[0] == "set":
        node.queryValue().currentValue = float(argv[2])
        print(value_of(node))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    # Quiet when its reader stops early (| head).
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    main(sys.argv[1:])
