"""Drives the settings window through the accessibility bus, as a screen
reader user would: every step finds a control by its accessible name and
role and reads it or uses its action, value or text interface. Exits
non-zero when a control is missing, reads wrong or does not react."""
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


def eventually(check, limit=20.0):
    """Polls `check` until it gives something true or `limit` seconds pass:
    the application answers each action in its own time."""
    end = time.time() + limit
    while True:
        result = check()
        if result or time.time() >= end:
            return result
        time.sleep(0.1)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def find(root, name, role=None):
    """The shown control named so, of that role (of any role when none is
    given), once its page is on screen."""
    found = eventually(lambda: pyatspi.utils.findDescendant(
        root, lambda n: n is not None and n.name == name and role in (None, n.getRoleName())
        and showing(n)))
    if found is None:
        sys.exit("no shown %s named %r" % (role or "control", name))
    return found


def act(node, action):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        sys.exit("%r offers %s, not %s" % (node.name, names, action))
    actions.doAction(names.index(action))


def expect(condition, message):
    if not condition:
        sys.exit(message)


app = application("Orbalune")

# Dashboard: the master switch says what it switches; the monitor miniature
# is described in words.
act(find(app, "Dashboard", "page tab"), "Press")
master = find(app, "Overlays enabled", "check box")
expect(not master.getState().contains(pyatspi.STATE_CHECKED), "a new settings file starts with overlays off")
layout = find(app, "Monitor layout")  # a picture
expect(layout.description.startswith("3 monitors; Display 1 primary, not dimmed; Display 2 "),
       "miniature described as %r" % layout.description)
print("dashboard read")

# Effects: the category chips are radio buttons, one of them checked.
act(find(app, "Effects", "page tab"), "Press")


def chips_and_checked():
    chips = pyatspi.utils.findAllDescendants(
        app, lambda n: n is not None and n.getRoleName() == "radio button" and showing(n))
    return chips, [c.name for c in chips if c.getState().contains(pyatspi.STATE_CHECKED)]


eventually(lambda: (lambda c: len(c[0]) >= 3 and len(c[1]) == 1)(chips_and_checked()))
chips, checked = chips_and_checked()
expect(len(chips) >= 3 and len(checked) == 1, "chips %r, checked %r" % ([c.name for c in chips], checked))
print("chips read")

# Schedule: a new card's controls carry the card's name.
act(find(app, "Schedule", "page tab"), "Press")
act(find(app, "+ Add Time Schedule", "push button"), "Press")
for name, role in (("Schedule 1 from", "text"), ("Delete schedule 1", "push button"),
                   ("Schedule 1 enabled", "check box")):
    find(app, name, role)
print("schedule read")

# System Widget: its opacity slider reads as the page shows it (0.85).
act(find(app, "System Widget", "page tab"), "Press")
widget_opacity = find(app, "Opacity", "slider").queryValue()
expect(abs(widget_opacity.currentValue - 0.85) < 1e-6, "widget opacity reads %r" % widget_opacity.currentValue)
print("widget page read")

performance = find(app, "Performance", "page tab")
act(performance, "Press")
vsync = find(app, "VSync", "check box")
if not vsync.getState().contains(pyatspi.STATE_CHECKED):
    sys.exit("VSync should start on")
act(vsync, "Toggle")
if not eventually(lambda: not vsync.getState().contains(pyatspi.STATE_CHECKED)):
    sys.exit("VSync did not switch off")
print("vsync off")

act(find(app, "Settings", "page tab"), "Press")
opacity = find(app, "Overlay Opacity", "slider").queryValue()
# In the units shown beside it: percent, not the slider's raw position.
expect(abs(opacity.currentValue - 100.0) < 1e-6 and abs(opacity.maximumValue - 100.0) < 1e-6,
       "opacity reads %r of %r" % (opacity.currentValue, opacity.maximumValue))
opacity.currentValue = 32.5
# (The slider reads back in whole steps.)
expect(eventually(lambda: abs(opacity.currentValue - 32.5) <= 0.5), "opacity reads %r" % opacity.currentValue)
print("opacity set")

entry = find(app, "Profile name", "text")
entry.queryEditableText().setTextContents("Night")
text = entry.queryText()
expect(eventually(lambda: text.getText(0, -1) == "Night"), "profile name reads %r" % text.getText(0, -1))
act(find(app, "Save Current", "push button"), "Press")
find(app, "Load profile Night", "push button")
print("profile saved")

act(find(app, "Close", "push button"), "Press")
print("closed")
