#!/usr/bin/env python3
"""A phone's keyboard types into the search field of the page.

    page_keys_test.py BUILD_DIR

Opens cradle.html?trace at a phone's size with touch, taps Search (which puts
the typing in its field: the input takes the browser's focus), then elsewhere
(which ends it) and then the search field with the browser's touch events, and
checks what a phone's
browser needs to bring up its keyboard: the page's text input holds the
browser's focus, took it while the browser was still handling the tap's
touchend (a phone opens no keyboard for a focus given later), and lies over
the field as it is painted on the canvas. Then it types as a phone's keyboard
commits a word (Input.insertText) and composes one (Input.imeSetComposition),
as a desktop's keys do (Input.dispatchKeyEvent) and as a phone deletes and
corrects (edits with no key event):
each change must show in the trace as one `search N QUERY` line with the
query it leaves, and the canvas must change. Enter ends the editing and the
input lets the focus go; a tap on the field again seeds the input with the
field's text; the input's focus taken from it ends the editing; a tap
elsewhere lets it go too. Nothing may go to the console as an error.
"""

import re
import sys
import time

import devtools

WIDTH, HEIGHT, RATIO = 390, 844, 2
SEARCH_BUTTON = (284, 125)  # the home screen's Search, CSS pixels at this size
FIELD = (194, 145)          # the search layer's field
ELSEWHERE = (194, 250)      # the words under the field: no control

KEYS = "document.getElementById('keys')"
FOCUSED = f"document.activeElement === {KEYS}"


def trace_since(page, start):
    return page.evaluate(f"Module.cradleTrace.slice({start})")


def searches(lines):
    return [line for line in lines if line.startswith("search ")]


def canvas_url(page):
    return page.evaluate("Module.canvas.toDataURL('image/png')")


def rest(page):
    """Waits until the page's loop takes no turns for a quarter of a second."""
    last = None
    for _ in range(40):
        now = page.evaluate("[Module.cradleTurns || 0, Module.cradlePresented || 0]")
        if now == last:
            return
        last = now
        time.sleep(0.25)


def pixel(page, x, y):
    """The canvas's colour at a point given in CSS pixels."""
    return page.evaluate(
        f"Array.from(Module.canvas.getContext('2d').getImageData("
        f"Math.round({x} * devicePixelRatio), Math.round({y} * devicePixelRatio), 1, 1)"
        f".data.slice(0, 3))")


def key(page, name, code, key_code, text=None):
    """A key pressed and let go, as a desktop keyboard's reach the page."""
    down = {"type": "keyDown", "key": name, "code": code, "windowsVirtualKeyCode": key_code,
            "nativeVirtualKeyCode": key_code}
    if text is not None:
        down["text"] = text
        down["unmodifiedText"] = text
    page.call("Input.dispatchKeyEvent", **down)
    page.call("Input.dispatchKeyEvent", type="keyUp", key=name, code=code,
              windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code)


def typed_change(page, problems, name, act, query):
    """Does `act` and checks it gave one search line for `query` and a new frame."""
    rest(page)
    start = page.evaluate("Module.cradleTrace.length")
    before = canvas_url(page)
    act()
    wanted = re.compile(r"search \d+ " + re.escape(query) + "$")
    page.wait_for(f"Module.cradleTrace.slice({start}).some(l => l.startsWith('search '))", 10)
    rest(page)
    lines = searches(trace_since(page, start))
    if len(lines) != 1 or not wanted.match(lines[0]):
        problems.append(f"{name}: the trace's search lines were {lines}, not one for '{query}'")
    if canvas_url(page) == before:
        problems.append(f"{name}: the canvas did not change")
    value = page.evaluate(f"{KEYS} && {KEYS}.value")
    if value != query:
        problems.append(f"{name}: the input holds {value!r}, not {query!r}")


def tap(page, problems, name, at):
    rest(page)
    presented = page.evaluate("Module.cradlePresented")
    page.touch(*at)
    if page.wait_for(f"Module.cradlePresented > {presented}", 5) is not True:
        problems.append(f"no frame was drawn after the tap on {name}")
    rest(page)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    problems = []
    with devtools.Page(sys.argv[1], "cradle.html?trace&locale=C.UTF-8", WIDTH, HEIGHT, RATIO) as page:
        if page.wait_for("Module.cradleFirstFrame === true") is not True:
            print("FAIL: no first frame")
            print(page.console)
            return 1
        if page.evaluate("navigator.maxTouchPoints") < 1:
            print("FAIL: the page has no touch")
            return 1
        # Registered after the page's own listener, so it runs after it in
        # the same touchend: whether the input had the focus by then.
        page.evaluate("window.addEventListener('touchend', () => { window.focusAtTouchEnd = "
                      f"{FOCUSED}; }})")

        start = page.evaluate("Module.cradleTrace.length")
        tap(page, problems, "Search", SEARCH_BUTTON)
        if "op Search.open" not in trace_since(page, start):
            print(f"FAIL: the tap on Search opened nothing: {trace_since(page, start)}")
            return 1
        # Search puts the typing in its field as it opens: the input holds the
        # browser's focus, so a desktop's keys type there at once.
        page.wait_for(FOCUSED, 5)
        if page.evaluate(FOCUSED) is not True:
            problems.append("opening search left the input without the browser's focus")
        # A tap elsewhere ends that editing; the tap on the field must then
        # give the input the focus within the tap's own touchend.
        tap(page, problems, "the words under the field", ELSEWHERE)
        if page.evaluate(FOCUSED):
            problems.append("the input kept the focus with no field being edited")

        tap(page, problems, "the field", FIELD)
        if page.evaluate(f"{KEYS} === null"):
            print("FAIL: the page has no text input for a phone's keyboard (#keys)")
            return 1
        if page.evaluate(FOCUSED) is not True:
            problems.append("the tap on the field left the browser's focus on "
                            + str(page.evaluate("document.activeElement.outerHTML")))
        elif page.evaluate("window.focusAtTouchEnd") is not True:
            problems.append("the input took the focus after the tap's touchend, too late for "
                            "a phone's keyboard")
        attributes = page.evaluate(
            f"[{KEYS}.type, {KEYS}.getAttribute('enterkeyhint'), {KEYS}.autocomplete, "
            f"{KEYS}.spellcheck]")
        if attributes != ["text", "search", "off", False]:
            problems.append(f"the input's type, enterkeyhint, autocomplete and spellcheck are "
                            f"{attributes}")

        # Over the field as painted: just inside each edge of the input is the
        # field's fill, just outside the strip around it; the tap's point is
        # inside it.
        box = page.evaluate(f"(r => [r.left, r.top, r.width, r.height])"
                            f"({KEYS}.getBoundingClientRect())")
        left, top, width, height = box
        print(f"the input lies at {left:.1f},{top:.1f} and is {width:.1f}x{height:.1f} CSS pixels")
        if not (left <= FIELD[0] < left + width and top <= FIELD[1] < top + height):
            problems.append(f"the input at {box} is not where the field was tapped, {FIELD}")
        middle_y, middle_x = top + height / 2, left + width / 2
        fill = pixel(page, middle_x, top + 6)
        for edge, inside, outside in (
                ("left", (left + 4, middle_y), (left - 4, middle_y)),
                ("right", (left + width - 4, middle_y), (left + width + 4, middle_y)),
                ("top", (middle_x, top + 4), (middle_x, top - 4)),
                ("bottom", (middle_x, top + height - 4), (middle_x, top + height + 4))):
            if pixel(page, *inside) != fill or pixel(page, *outside) == fill:
                problems.append(f"the input's {edge} edge is not the painted field's: "
                                f"{pixel(page, *inside)} inside, {pixel(page, *outside)} "
                                f"outside, the field's fill {fill}")

        # A phone's keyboard commits a word; a desktop's keys add to it; a
        # phone deletes with no key event; a desktop's Backspace.
        typed_change(page, problems, "a phone's word",
                     lambda: page.call("Input.insertText", text="sleep"), "sleep")
        typed_change(page, problems, "a desktop key",
                     lambda: key(page, "s", "KeyS", 83, "s"), "sleeps")
        typed_change(page, problems, "a phone's deletion",
                     lambda: page.evaluate("document.execCommand('delete')"), "sleep")
        typed_change(page, problems, "a desktop's Backspace",
                     lambda: key(page, "Backspace", "Backspace", 8), "slee")
        typed_change(page, problems, "a phone's correction",
                     lambda: page.evaluate(f"{KEYS}.select() || "
                                           "document.execCommand('insertText', false, 'scan')"),
                     "scan")
        # A phone's keyboard composes a word in the input before it commits
        # it: the text composed so far is the field's text too.
        typed_change(page, problems, "a phone's word being composed",
                     lambda: page.call("Input.imeSetComposition", text=" wee", selectionStart=4,
                                       selectionEnd=4), "scan wee")
        typed_change(page, problems, "a phone's word composed and committed",
                     lambda: page.call("Input.insertText", text=" week"), "scan week")

        # Enter (a phone keyboard's search key) ends the editing, as on the
        # desktop; the keyboard goes with the focus.
        rest(page)
        start = page.evaluate("Module.cradleTrace.length")
        key(page, "Enter", "Enter", 13, "\r")
        page.wait_for(f"!({FOCUSED})", 5)
        if page.evaluate(FOCUSED):
            problems.append("Enter left the input with the focus")
        rest(page)
        if searches(trace_since(page, start)):
            problems.append(f"Enter searched again: {trace_since(page, start)}")

        # Back on the field, the input starts from what the field holds.
        tap(page, problems, "the field again", FIELD)
        if page.evaluate(FOCUSED) is not True:
            problems.append("a second tap on the field did not give the input the focus")
        elif page.evaluate(f"{KEYS}.value") != "scan week":
            problems.append(f"the input starts from {page.evaluate(f'{KEYS}.value')!r}, not "
                            "the field's 'scan week'")
        # Something else takes the browser's focus (a phone keyboard's Done):
        # the editing ends, and the field is drawn without its caret.
        rest(page)
        presented, before = page.evaluate("Module.cradlePresented"), canvas_url(page)
        page.evaluate(f"{KEYS}.blur()")
        if page.wait_for(f"Module.cradlePresented > {presented}", 5) is not True:
            problems.append("the input's blur drew no frame: the editing went on")
        else:
            rest(page)
            if canvas_url(page) == before:
                problems.append("the input's blur left the canvas as it was")

        tap(page, problems, "the field a third time", FIELD)
        tap(page, problems, "the words under the field", ELSEWHERE)
        if page.evaluate(FOCUSED):
            problems.append("a tap off the field left the input with the focus")

        errors = [text for kind, text in page.console if kind in ("error", "exception")]
        for text in errors:
            problems.append(f"console error: {text}")

    for problem in problems:
        print("FAIL: " + problem)
    if not problems:
        print("the page's input took a phone's and a desktop's typing into the search field")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
