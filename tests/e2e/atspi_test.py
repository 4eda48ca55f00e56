#!/usr/bin/env python3
"""The window as AT-SPI shows it, read through the real registry with
pyatspi, as Orca reads it: the application, its topic buttons and their
actions, a page's heading and paragraphs after a button's action, the focus
following Tab, and no frames drawn while a reader is connected and nothing
happens. Runs under a private X server and D-Bus session (atspi_test.sh)."""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

TOPICS = [
    "Week by week", "Antenatal care", "Childbirth", "Birth control", "Newborn baby",
    "Baby development", "Child health", "Infertility", "Exercises", "Pregnancy diet",
    "Pregnancy planning", "Ten tips for women", "Signs and symptoms",
]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def pump(seconds):
    """Lets the registry's events arrive for a while."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(what, find, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found:
            return found
        pump(0.1)
    fail("no " + what + " after %d s" % seconds)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "Cradle":
            return app
    return None


def walk(accessible):
    yield accessible
    for child in accessible:
        if child is not None:
            yield from walk(child)


def named(app, role, name):
    for a in walk(app):
        if a.getRole() == role and a.name == name:
            return a
    return None


def tapped_ops(cradle, work, name):
    """The first operation line a headless run writes for activating `name`."""
    script = os.path.join(work, "activate.script")
    with open(script, "w", encoding="utf-8") as f:
        f.write("activate %s\n" % name)
    out = subprocess.run([cradle, "--headless", "--script", script], check=True,
                         capture_output=True, text=True).stdout
    ops = [line for line in out.splitlines() if line.startswith("op ")]
    if not ops:
        fail("a headless activation of %s ran no operation" % name)
    return ops[0]


def trace_has(path, needle):
    with open(path, encoding="utf-8") as f:
        return any(needle in line for line in f)


def presented(stats):
    with open(stats, encoding="utf-8") as f:
        for line in f:
            if line.startswith("stats "):
                return int(line.split()[4])
    return None


def main():
    cradle, work = sys.argv[1], sys.argv[2]
    trace, stats = os.path.join(work, "trace"), os.path.join(work, "stats")
    with open(stats, "w", encoding="utf-8") as err:
        app_process = subprocess.Popen([cradle, "--stats", "--trace", trace], stderr=err)
    try:
        check(cradle, trace, work)
    finally:
        app_process.terminate()
        if app_process.wait(10) != 0:
            fail("the app did not end cleanly")
    check_idle(cradle, work)
    print("atspi test passed")


def check(cradle, trace, work):
    app = wait_for("application named Cradle in the registry", application)
    frames = [c for c in app if c.getRole() == pyatspi.ROLE_FRAME]
    if len(frames) != 1 or frames[0].name != "Cradle":
        fail("the application has no one frame named Cradle: %s" % [c.name for c in app])

    buttons = wait_for("topic buttons", lambda: [named(app, pyatspi.ROLE_PUSH_BUTTON, t)
                                                  for t in TOPICS]
                       if all(named(app, pyatspi.ROLE_PUSH_BUTTON, t) for t in TOPICS) else None)
    for name, button in zip(TOPICS, buttons):
        action = button.queryAction()
        if action.nActions < 1 or action.getName(0) != "click":
            fail("%s has no click action" % name)
        extents = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if extents.width <= 0 or extents.height <= 0:
            fail("%s has no extents" % name)
    print("13 topic buttons, each with a click action")

    check_focus(app)

    # What a tap on the button calls, as a headless run of the same scene says.
    expected = tapped_ops(cradle, work, "Antenatal care")
    if trace_has(trace, "op "):
        fail("an operation ran before the reader asked for one")
    antenatal = buttons[TOPICS.index("Antenatal care")]
    if not antenatal.queryAction().doAction(0):
        fail("Antenatal care's click was refused")
    wait_for("%r in the trace after Antenatal care's click" % expected,
             lambda: trace_has(trace, expected))
    heading = wait_for("heading Antenatal care",
                       lambda: named(app, pyatspi.ROLE_HEADING, "Antenatal care"))
    if heading.getAttributes() is None or not any(a.startswith("level:")
                                                   for a in heading.getAttributes()):
        fail("the heading has no level: %s" % heading.getAttributes())
    paragraphs = [a for a in walk(app) if a.getRole() == pyatspi.ROLE_PARAGRAPH]
    texts = [p.queryText().getText(0, -1) for p in paragraphs]
    if len([t for t in texts if len(t) > 40]) < 2:
        fail("the page shows fewer than two paragraphs: %s" % texts)
    print("the page: heading %r, %d paragraphs" % (heading.name, len(paragraphs)))


def check_focus(app):
    """Tab moves the keyboard focus; the reader hears of it as an event on
    the object now focused."""
    heard = []
    listener = lambda event: heard.append(event.source.name) if event.detail1 else None
    pyatspi.Registry.registerEventListener(listener, "object:state-changed:focused")
    pump(0.5)
    for _ in range(2):
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        pump(1.0)
    pyatspi.Registry.deregisterEventListener(listener, "object:state-changed:focused")
    focused = [a.name for a in walk(app) if a.getState().contains(pyatspi.STATE_FOCUSED)]
    print("focus events after two Tabs: %s; focused now: %s" % (heard, focused))
    if len(heard) < 2 or len(focused) != 1 or heard[-1] != focused[0]:
        fail("the focus events did not follow Tab")


def frames_after(cradle, work, seconds):
    """Frames presented after `seconds` alone, once the window is in the
    registry (its bridge up and a reader's registry talking to it); and the
    CPU seconds it used meanwhile."""
    stats = os.path.join(work, "idle-stats")
    with open(stats, "w", encoding="utf-8") as err:
        process = subprocess.Popen([cradle, "--stats"], stderr=err)
    try:
        wait_for("application named Cradle in the registry", application)
        with open("/proc/%d/stat" % process.pid, encoding="utf-8") as f:
            cpu_before = sum(int(v) for v in f.read().split(")")[1].split()[11:13])
        pump(seconds)
        with open("/proc/%d/stat" % process.pid, encoding="utf-8") as f:
            cpu_after = sum(int(v) for v in f.read().split(")")[1].split()[11:13])
    finally:
        process.terminate()
        if process.wait(10) != 0:
            fail("the app did not end cleanly on SIGTERM")
    return presented(stats), (cpu_after - cpu_before) / os.sysconf("SC_CLK_TCK")


def check_idle(cradle, work):
    """With a reader's registry connected, the window alone draws nothing."""
    short, _ = frames_after(cradle, work, 1)
    long, cpu = frames_after(cradle, work, 3)
    print("presented: %s after 1 s, %s after 3 s alone (%.2f s of CPU in those 3 s)"
          % (short, long, cpu))
    if short is None or short < 1:
        fail("no frame was presented")
    if short != long:
        fail("frames kept coming with the bridge running (%d, then %d)" % (short, long))


if __name__ == "__main__":
    main()
