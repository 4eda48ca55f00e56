#!/usr/bin/env python3
"""The window as AT-SPI shows it, read through the real registry with
pyatspi, as Orca reads it: the application, its topic buttons and their
actions, a page's heading and paragraphs after a button's action, the focus
following Tab, and no frames drawn while a reader is connected and nothing
happens. Runs under a private X server and D-Bus session (atspi_test.sh)."""

import os
import struct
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


def application(pid=None):
    """The registry's application named Cradle (the one of process `pid`)."""
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "Cradle" and pid in (None, app.get_process_id()):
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


def trace_count(path, line):
    with open(path, encoding="utf-8") as f:
        return sum(1 for l in f if l.rstrip("\n") == line)


def presented(stats):
    with open(stats, encoding="utf-8") as f:
        for line in f:
            if line.startswith("stats "):
                return int(line.split()[4])
    return None


def main():
    cradle, work = sys.argv[1], sys.argv[2]
    if sys.argv[3:] == ["--look"]:
        check_desktop_look(cradle, work)
        return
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


def app_with_its_frame():
    """The application and its one frame named Cradle, once both are there:
    the registry may list the application a moment before its window."""
    app = application()
    if app is None:
        return None
    frames = [c for c in app if c is not None and c.getRole() == pyatspi.ROLE_FRAME]
    if len(frames) != 1 or frames[0].name != "Cradle":
        return None
    return app, frames[0]


def check(cradle, trace, work):
    app, frame = wait_for("application named Cradle with one frame named Cradle in the registry",
                          app_with_its_frame)
    check_frame_place(frame)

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
    check_announcement(app)

    # What a tap on the button calls, as a headless run of the same scene says.
    expected = tapped_ops(cradle, work, "Antenatal care")
    before = trace_count(trace, expected)
    # Covered by the dialog, the screen's buttons left the tree: found again.
    antenatal = wait_for("button Antenatal care",
                         lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, "Antenatal care"))
    if not antenatal.queryAction().doAction(0):
        fail("Antenatal care's click was refused")
    wait_for("%r in the trace after Antenatal care's click" % expected,
             lambda: trace_count(trace, expected) > before)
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


def check_frame_place(frame):
    """The frame covers the window where X placed it on the screen."""
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Cradle$",
                          "getwindowgeometry", "--shell"], check=True, capture_output=True,
                         text=True).stdout
    x11 = dict(line.split("=", 1) for line in out.split())
    placed = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    got = (placed.x, placed.y, placed.width, placed.height)
    want = tuple(int(x11[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
    print("frame extents %s, the X window %s" % (got, want))
    if got != want:
        fail("the frame's extents are not the window's place")


def check_focus(app):
    """Tab moves the keyboard focus; the reader hears of it as an event on
    the object now focused."""
    # An object whose node stays is the same object after the tree changes.
    menu = named(app, pyatspi.ROLE_PUSH_BUTTON, "Menu")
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
    if menu.getState().contains(pyatspi.STATE_DEFUNCT) or menu.queryAction().nActions != 1:
        fail("the Menu button's object did not outlive the focus's move")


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


def check_announcement(app):
    """A dialog that opens is said through the window's live label: its name
    becomes the dialog's, and the reader hears the change."""
    heard = []
    listener = lambda event: heard.append(event.source.name)
    pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-name")
    subprocess.run(["xdotool", "key", "Escape"], check=True)
    dialog = wait_for("dialog after Escape", lambda: next(
        (a for a in walk(app) if a.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)), None))
    pump(0.5)
    pyatspi.Registry.deregisterEventListener(listener, "object:property-change:accessible-name")
    live = [a for a in walk(app) if a.getRole() == pyatspi.ROLE_LABEL
            and "live:polite" in a.getAttributes()]
    print("dialog %r; live label %r; names changed: %s"
          % (dialog.name, [a.name for a in live], heard))
    if len(live) != 1 or live[0].name != dialog.name or dialog.name not in heard:
        fail("the dialog's opening was not said through the live label")
    # Its answer through its own action, as a reader would.
    stay = next((a for a in walk(dialog) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON
                 and a.name == "No, stay"), None)
    if stay is None or not stay.queryAction().doAction(0):
        fail("the dialog has no button No, stay to click")
    wait_for("the dialog gone after No, stay", lambda: not any(
        a.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) for a in walk(app)) or None)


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


def with_look(cradle, work, settings, *arguments, without_schemas=False):
    """The title heading's height and the window's top left pixel, with
    GNOME's interface settings (a keyfile's lines) as the desktop's."""
    config = os.path.join(work, "config-%d" % len(os.listdir(work)))
    os.makedirs(os.path.join(config, "glib-2.0", "settings"))
    with open(os.path.join(config, "glib-2.0", "settings", "keyfile"), "w",
              encoding="utf-8") as f:
        f.write("[org/gnome/desktop/interface]\n" + settings)
    env = dict(os.environ, GSETTINGS_BACKEND="keyfile", XDG_CONFIG_HOME=config)
    if without_schemas:
        # A desktop without GNOME's settings: no schema is found anywhere.
        env["XDG_DATA_DIRS"] = config
    process = subprocess.Popen([cradle, *arguments], env=env)
    try:
        app = wait_for("application of the run", lambda: application(process.pid))
        heading = wait_for("title heading", lambda: named(app, pyatspi.ROLE_HEADING, "Cradle"))
        height = heading.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).height
        frame = next(c for c in app if c.getRole() == pyatspi.ROLE_FRAME)
        place = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        screen = os.path.join(work, "screen.xwd")
        with open(screen, "wb") as f:
            subprocess.run(["xwd", "-root", "-silent"], stdout=f, check=True)
        brightness = screen_brightness(screen, place.x + 4, place.y + 4)
    finally:
        process.terminate()
        if process.wait(10) != 0:
            fail("the app did not end cleanly on SIGTERM")
    return height, brightness


def screen_brightness(path, x, y):
    """The mean of a pixel's colour channels in a capture of a true colour
    X screen (xwd -root), whichever of 24 or 32 bits a pixel it wrote."""
    data = open(path, "rb").read()
    header = struct.unpack(">20I", data[:80])
    header_size, byte_order, bits, line, colours = (header[0], header[7], header[11],
                                                    header[12], header[19])
    if bits not in (24, 32):
        fail("%s: %d bits a pixel, not a true colour capture" % (path, bits))
    at = header_size + colours * 12 + y * line + x * (bits // 8)
    skip = 1 if bits == 32 and byte_order == 1 else 0
    return sum(data[at + skip:at + skip + 3]) / 3


def check_desktop_look(cradle, work):
    """GNOME's text scaling and dark scheme start the window's text size and
    look as the reader's own choice of them would (a run with --text-size
    and --dark beside it), and so does X's Xft.dpi where GNOME's settings are
    not installed; a desktop that says nothing leaves the app's."""
    gi.require_version("Gio", "2.0")
    from gi.repository import Gio
    source = Gio.SettingsSchemaSource.get_default()
    if source is None or source.lookup("org.gnome.desktop.interface", True) is None:
        print("SKIP: GNOME's interface schema is not installed (gsettings-desktop-schemas)")
        sys.exit(77)
    plain = with_look(cradle, work, "")
    desktop = with_look(cradle, work, "text-scaling-factor=1.5\ncolor-scheme='prefer-dark'\n")
    chosen = with_look(cradle, work, "", "--text-size", "150", "--dark")
    print("title heading height and corner brightness: %s plain, %s with the desktop's "
          "150%% and dark, %s chosen in the app" % (plain, desktop, chosen))
    if desktop[0] != chosen[0] or desktop[0] <= plain[0]:
        fail("the desktop's text scaling did not start the text size")
    if abs(desktop[1] - chosen[1]) > 8 or desktop[1] >= plain[1] - 64:
        fail("the desktop's dark scheme did not start the dark look")
    # Without them, X's Xft.dpi: 144 dots an inch is 150%.
    subprocess.run(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set",
                    "RESOURCE_MANAGER", "Xft.antialias:\t1\nXft.dpi:\t144\n"], check=True)
    xft = with_look(cradle, work, "", without_schemas=True)
    subprocess.run(["xprop", "-root", "-remove", "RESOURCE_MANAGER"], check=True)
    print("with Xft.dpi 144 and no GNOME schema: %s" % (xft,))
    if xft[0] != chosen[0]:
        fail("X's Xft.dpi did not start the text size")
    print("desktop look test passed")


if __name__ == "__main__":
    main()
