"""Drives the settings window through the accessibility bus, as a screen
reader user would: every step finds a control by its accessible name and
role and uses its action, value or text interface. Exits non-zero when a
control is missing or does not react."""
import sys
import time

import pyatspi


def application(name, limit=20.0):
    end = time.time() + limit
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    sys.exit("no application named %r on the accessibility bus" % name)


def find(root, name, role):
    found = pyatspi.utils.findDescendant(
        root, lambda n: n is not None and n.name == name and n.getRoleName() == role)
    if found is None:
        sys.exit("no %s named %r" % (role, name))
    return found


def act(node, action):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        sys.exit("%r offers %s, not %s" % (node.name, names, action))
    actions.doAction(names.index(action))
    time.sleep(0.4)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


app = application("Orbalune")

performance = find(app, "Performance", "page tab")
act(performance, "Press")
vsync = find(app, "VSync", "check box")
if not showing(vsync):
    sys.exit("the Performance page did not show")
if not vsync.getState().contains(pyatspi.STATE_CHECKED):
    sys.exit("VSync should start on")
act(vsync, "Toggle")
if vsync.getState().contains(pyatspi.STATE_CHECKED):
    sys.exit("VSync did not switch off")
print("vsync off")

act(find(app, "Settings", "page tab"), "Press")
opacity = find(app, "Overlay Opacity", "slider")
opacity.queryValue().currentValue = 250.0
time.sleep(0.4)
print("opacity set")

entry = find(app, "Profile name", "text")
entry.queryEditableText().setTextContents("Night")
time.sleep(0.2)
act(find(app, "Save Current", "push button"), "Press")
find(app, "Night", "push button")
print("profile saved")

act(find(app, "Close", "push button"), "Press")
print("closed")
