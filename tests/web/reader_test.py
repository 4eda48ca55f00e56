#!/usr/bin/env python3
"""The page as a screen reader reads it: the browser's own accessibility tree.

    reader_test.py BUILD_DIR

Opens cradle.html?trace at a phone's size in headless Chromium and reads the
page's accessibility tree as a screen reader gets it (DevTools'
Accessibility.getFullAXTree), which the app's mirror of its screen
(#reader in web/shell.html) must fill:

- the home screen's heading "Cradle" and its thirteen topic buttons, by name;
- "Week by week" activated as a screen reader does (the button found by its
  accessible name with Accessibility.queryAXTree, and clicked as an element,
  not at a point) opens its page: its heading and its week buttons;
- each topic's page, opened so in turn, puts its first paragraph, word for
  word from its Markdown, into document.body.innerText and into the
  browser's find-in-page (window.find); how long the mirror took for each
  page's tree (Module.cradleTreeMs) is printed, the longest last;
- a long page's "On this page" links are links in the tree, the warning
  section's first, and activating one brings its heading to the top of
  the page's view (by the mirror's places);
- a screen reader's focus on a mirrored button moves the app's (Enter, with
  the browser's focus elsewhere, opens it), and Enter on a focused mirrored
  button opens it once;
- words typed into the mirrored search field search, and the count found is
  said by the live region, as is the quit question when it opens;
- on home, a topic, Get help now, Search and the quit question (Escape):
  every button and text field has a name, heading levels go down one at a
  time, there is one main landmark, regions' names differ, dialogs are named;
- the page's viewport lets the reader zoom, and a pinch does;
- the browser's dark mode (Emulation.setEmulatedMedia) starts the app dark,
  in its trace and in the canvas's pixels, and a larger default font
  (Page.setFontSizes, 20 CSS pixels) starts it at 125%, and with
  prefers-reduced-motion a quick drag stops where the finger lifts, where
  without it the page carries on.

Nothing may go to the console as an error.
"""

import json
import os
import re
import sys
import time

import devtools
import same_pixels_test

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
WIDTH, HEIGHT, RATIO = 390, 844, 2
TOPICS = ["Week by week", "Antenatal care", "Childbirth", "Birth control", "Newborn baby",
          "Baby development", "Child health", "Infertility", "Exercises", "Pregnancy diet",
          "Pregnancy planning", "Ten tips for women", "Signs and symptoms"]
ADDRESS = "cradle.html?trace&locale=C.UTF-8"


def ax_nodes(page):
    """The page's accessibility tree, as (role, name, properties) for each node not ignored."""
    nodes = page.call("Accessibility.getFullAXTree")["nodes"]
    out = []
    for n in nodes:
        if n.get("ignored"):
            continue
        props = {p["name"]: p["value"].get("value") for p in n.get("properties", [])}
        out.append((n["role"]["value"], n.get("name", {}).get("value", ""), props))
    return out


def has(nodes, role, name):
    return any(r == role and n == name for r, n, _ in nodes)


def wait_for_ax(page, role, name, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if has(ax_nodes(page), role, name):
            return True
        time.sleep(0.1)
    return False


def activate(page, name, role="button"):
    """Clicks the element the accessibility tree names `name` (a button, or another
    `role`), as a screen reader's double tap does: on the element, not at a place on the
    glass. False when the tree has no such element."""
    found = page.call("Accessibility.queryAXTree", accessibleName=name, role=role,
                      backendNodeId=root_node(page))["nodes"]
    found = [n for n in found if not n.get("ignored") and "backendDOMNodeId" in n]
    if not found:
        return False
    target = page.call("DOM.resolveNode", backendNodeId=found[0]["backendDOMNodeId"])
    page.call("Runtime.callFunctionOn", objectId=target["object"]["objectId"],
              functionDeclaration="function () { this.click(); }")
    return True


def focus(page, name):
    """Gives the browser's focus to the button the accessibility tree names `name`, as a
    screen reader moving to it does. False when there is none."""
    found = page.call("Accessibility.queryAXTree", accessibleName=name, role="button",
                      backendNodeId=root_node(page))["nodes"]
    found = [n for n in found if not n.get("ignored") and "backendDOMNodeId" in n]
    if not found:
        return False
    page.call("DOM.focus", backendNodeId=found[0]["backendDOMNodeId"])
    return True


def enter(page):
    for kind in ("keyDown", "keyUp"):
        page.call("Input.dispatchKeyEvent", type=kind, key="Enter", code="Enter",
                  windowsVirtualKeyCode=13, nativeVirtualKeyCode=13,
                  **({"text": "\r"} if kind == "keyDown" else {}))


def check_focus(page, problems):
    """A screen reader's focus moves the app's: Enter, once the browser's focus has left the
    mirror, opens what the reader had moved to. And Enter on a mirrored button opens it
    once, not once as the button's click and again as the app's key."""
    cases = [("Childbirth", "Main.ChildBirth_Button", True),
             ("Birth control", "Main.BirthControll_Button", False)]
    for topic, op, leave in cases:
        if not focus(page, topic):
            problems.append(f"focus: no button {topic!r} to focus")
            continue
        same_pixels_test.rest(page)
        if leave:
            page.evaluate("document.activeElement.blur()")
        start = page.evaluate("Module.cradleTrace.length")
        enter(page)
        if not wait_for_ax(page, "heading", topic):
            problems.append(f"focus: Enter after focusing {topic!r} in the mirror "
                            f"({'then leaving it' if leave else 'on it'}) did not open it")
            continue
        same_pixels_test.rest(page)
        taps = page.evaluate(f"Module.cradleTrace.slice({start}).filter("
                             f"t => t === 'op {op}').length")
        if taps != 1:
            problems.append(f"focus: Enter on {topic!r} called {op} {taps} times")
        if not go_home(page):
            problems.append(f"focus: no way home from {topic!r}")
            return


def root_node(page):
    return page.call("DOM.getDocument", depth=0)["root"]["backendNodeId"]


def lint(where, nodes, problems):
    """What an accessibility checker would find worst: nameless controls, skipped heading
    levels, landmarks that cannot be told apart, unnamed dialogs."""
    last_level = 0
    regions = []
    mains = 0
    for role, name, props in nodes:
        if role in ("button", "textbox", "searchbox", "link") and not name.strip():
            problems.append(f"{where}: a {role} with no name")
        if role == "heading":
            level = int(props.get("level", 0))
            if last_level and level > last_level + 1:
                problems.append(f"{where}: heading {name!r} at level {level} after level "
                                f"{last_level}")
            last_level = level
        if role in ("dialog", "alertdialog") and not name.strip():
            problems.append(f"{where}: an unnamed {role}")
        if role == "main":
            mains += 1
        if role == "region":
            regions.append(name)
    if mains != 1:
        problems.append(f"{where}: {mains} main landmarks")
    if len(set(regions)) != len(regions):
        problems.append(f"{where}: regions named alike: {regions}")


def first_paragraph(topic):
    """The first paragraph of a topic's Markdown, as words the reader sees (the file's
    emphasis marks dropped)."""
    file = os.path.join(ROOT, "screens", "content", "topics",
                        topic.lower().replace(" ", "-") + ".md")
    with open(file, encoding="utf-8") as f:
        blocks = [b.strip() for b in f.read().split("\n\n")]
    text = next(b for b in blocks if b and not b.startswith(("#", "-", "|", ">", "!")))
    return re.sub(r"\s+", " ", re.sub(r"[*_`]", "", text))


def check_page_links(page, problems):
    """A long page's "On this page" links are links in the browser's tree, the warning
    section's first, and activating one brings its heading to the top of the page's
    scrolling part, by where the mirror places them."""
    if not activate(page, "Newborn baby"):
        problems.append("links: no button 'Newborn baby' on home")
        return
    if not wait_for_ax(page, "link", "Jaundice"):
        problems.append("links: the Newborn baby page has no link 'Jaundice' in the tree")
        go_home(page)
        return
    links = [n for r, n, _ in ax_nodes(page) if r == "link"]
    if not links or links[0] != "When to get help at once":
        problems.append(f"links: the page's links begin {links[:3]}, not with its warning "
                        "section")
    same_pixels_test.rest(page)
    top = ("(() => { const h = [...document.querySelectorAll('#reader h2')].find("
           "e => e.textContent === 'Jaundice'); if (!h) return null; return "
           "h.getBoundingClientRect().top - h.parentElement.getBoundingClientRect().top; })()")
    before = page.evaluate(top)
    if not activate(page, "Jaundice", role="link"):
        problems.append("links: the link 'Jaundice' could not be activated")
        go_home(page)
        return
    same_pixels_test.rest(page)
    after = page.evaluate(top)
    if before is None or after is None or before < 100 or abs(after) > 1:
        problems.append(f"links: the heading 'Jaundice' lay {before} CSS pixels into the "
                        f"page's view before its link was activated and {after} after: "
                        "it is not brought to the top")
    if not go_home(page):
        problems.append("links: no way home from Newborn baby")


def go_home(page):
    if not activate(page, "Home"):
        return False
    return wait_for_ax(page, "button", "Week by week")


def check_home_and_topics(page, problems):
    nodes = ax_nodes(page)
    if not has(nodes, "heading", "Cradle"):
        problems.append("home: no heading 'Cradle' in the accessibility tree")
    missing = [t for t in TOPICS if not has(nodes, "button", t)]
    if missing:
        problems.append(f"home: no buttons for {missing}; the tree holds "
                        f"{[(r, n) for r, n, _ in nodes if r in ('button', 'heading')]}")
    if any(r == "Canvas" for r, _, _ in nodes):
        problems.append("home: the canvas is in the accessibility tree beside its mirror")
    lint("home", nodes, problems)
    times = []
    for topic in TOPICS:
        page.evaluate("Module.cradleTreeMostMs = 0")
        if not activate(page, topic):
            problems.append(f"{topic}: no button to activate on home")
            continue
        if not page.wait_for(f"[...document.querySelectorAll('#reader h1')].filter("
                             f"h => h.textContent === {json.dumps(topic)}).length > 0", 10):
            problems.append(f"{topic}: activating its button opened no page headed so")
            continue
        nodes = ax_nodes(page)
        if not has(nodes, "heading", topic):
            problems.append(f"{topic}: no heading {topic!r} in the accessibility tree")
        if topic == "Week by week":
            weeks = [w for w in range(1, 21) if not has(nodes, "button", f"Week {w}")]
            if weeks:
                problems.append(f"Week by week: no week buttons {weeks}")
        else:
            words = first_paragraph(topic)
            # The app sets quotes as typographers do (cmark's smart punctuation).
            text = re.sub(r"\s+", " ", page.evaluate("document.body.innerText"))
            text = text.replace("\u2019", "'").replace("\u201c", '"').replace("\u201d", '"')
            if words not in text:
                problems.append(f"{topic}: the page's text lacks its first paragraph "
                                f"{words[:60]!r}...")
            # Find-in-page, as the browser's own.
            phrase = " ".join(words.split()[:6])
            if not page.evaluate(f"(getSelection().removeAllRanges(), "
                                 f"window.find({json.dumps(phrase)}))"):
                problems.append(f"{topic}: find-in-page does not find {phrase!r}")
            lint(topic, nodes, problems)
        count = page.evaluate("document.querySelectorAll('#reader [data-node]').length")
        times.append((page.evaluate("Module.cradleTreeMostMs"), count, topic))
        if not go_home(page):
            problems.append(f"{topic}: Home through the mirror did not come back home")
            return
    for ms, count, topic in sorted(times):
        print(f"{topic}: {count} nodes mirrored in {ms:.2f} ms")


def said(page):
    """What the page's live region says once it is still."""
    time.sleep(0.2)
    return page.evaluate("document.getElementById('said').textContent")


def check_typing(page, problems):
    """Words typed into the mirrored search field search, and the count found is said."""
    start = page.evaluate("Module.cradleTrace.length")
    page.evaluate("(() => { const field = document.querySelector('#reader input');"
                  " field.focus(); field.value = 'fever';"
                  " field.dispatchEvent(new Event('input', {bubbles: true})); })()")
    if not page.wait_for(f"Module.cradleTrace.slice({start}).some("
                         f"t => /^search \\d+ fever$/.test(t))", 10):
        problems.append(f"Search: typing into the mirrored field searched nothing: "
                        f"{page.evaluate(f'Module.cradleTrace.slice({start})')}")
        return
    same_pixels_test.rest(page)
    line = page.evaluate(f"Module.cradleTrace.slice({start}).find(t => t.startsWith('search '))")
    # The page's own input for a phone's keyboard has the browser's focus now, as the
    # field's stand-in: it goes by the field's name.
    fields = [n for r, n, _ in ax_nodes(page) if r in ("textbox", "searchbox")]
    if len(set(fields)) != 1:
        problems.append(f"Search: the text fields in the tree are named {fields}")
    count = line.split()[1]
    words = said(page)
    if count not in words.split():
        problems.append(f"Search: {line!r} in the trace, but the page said {words!r}")


def check_dialogs(page, problems):
    for button, heading in (("Get help now", "Get help now"), ("Search", None)):
        if not activate(page, button):
            problems.append(f"home: no {button!r} to activate")
            continue
        time.sleep(0.5)
        same_pixels_test.rest(page)
        nodes = ax_nodes(page)
        if heading and not has(nodes, "heading", heading):
            problems.append(f"{button}: no heading {heading!r} after it")
        if button == "Search" and not any(r in ("textbox", "searchbox") for r, _, _ in nodes):
            problems.append(f"Search: no text field in the accessibility tree: {nodes}")
        if button == "Search":
            check_typing(page, problems)
        lint(button, nodes, problems)
        if not go_home(page) and not (activate(page, "Close") and
                                      wait_for_ax(page, "button", "Week by week")):
            problems.append(f"{button}: no way home through the mirror")
            return
    start = page.evaluate("Module.cradleTrace.length")
    for kind in ("keyDown", "keyUp"):
        page.call("Input.dispatchKeyEvent", type=kind, key="Escape", code="Escape",
                  windowsVirtualKeyCode=27, nativeVirtualKeyCode=27)
    if not page.wait_for(f"Module.cradleTrace.slice({start}).includes('show QuitPanel')", 10):
        problems.append("Escape asked no quit question")
        return
    same_pixels_test.rest(page)
    nodes = ax_nodes(page)
    if not any(r in ("dialog", "alertdialog") for r, _, _ in nodes):
        problems.append(f"the quit question is no dialog in the tree: "
                        f"{[(r, n) for r, n, _ in nodes][:20]}")
    lint("the quit question", nodes, problems)
    names = [n for r, n, _ in nodes if r in ("dialog", "alertdialog")]
    if names and said(page) != names[0]:
        problems.append(f"the quit question {names[0]!r} opened, but the page said "
                        f"{said(page)!r}")


def check_viewport(page, problems):
    content = page.evaluate(
        "document.querySelector('meta[name=viewport]').getAttribute('content')")
    fields = dict((k.strip(), v.strip()) for k, _, v in
                  (part.partition("=") for part in content.split(",")))
    if fields.get("user-scalable", "yes") in ("no", "0"):
        problems.append(f"the viewport forbids zooming: {content}")
    if "maximum-scale" in fields and float(fields["maximum-scale"]) < 5:
        problems.append(f"the viewport zooms no further than {fields['maximum-scale']}: {content}")


def check_pinch(build, problems):
    """A pinch zooms the page in: a touchpad's, which the browser sends as the wheel with
    Ctrl (a touch screen's cannot be synthesized in headless Chromium, not even on a page
    without the app)."""
    with devtools.Page(build, ADDRESS, WIDTH, HEIGHT, RATIO) as page:
        if page.wait_for("Module.cradleFirstFrame === true") is not True:
            problems.append("pinch: no first frame")
            return
        page.call("Input.synthesizePinchGesture", x=WIDTH / 2, y=HEIGHT / 2, scaleFactor=2,
                  gestureSourceType="mouse")
        scale = page.wait_for("visualViewport.scale > 1.5 && visualViewport.scale", 5)
        print(f"a pinch to twice the size zoomed the page to {page.evaluate('visualViewport.scale')}")
        if not scale:
            problems.append(f"a pinch did not zoom the page: its scale is "
                            f"{page.evaluate('visualViewport.scale')}")


def brightness(page):
    """The canvas's mean brightness, 0 to 255, over a sample of its pixels."""
    return page.evaluate(
        "(() => { const c = Module.canvas, d = c.getContext('2d').getImageData(0, 0, c.width,"
        " c.height).data; let sum = 0, n = 0; for (let i = 0; i < d.length; i += 4 * 97)"
        " { sum += d[i] + d[i + 1] + d[i + 2]; n += 3; } return sum / n; })()")


def started(build, before_load):
    """The trace's first reading line and the canvas's brightness, for a page loaded with
    the browser's settings that `before_load` gives."""
    with devtools.Page(build, ADDRESS, WIDTH, HEIGHT, RATIO, before_load=before_load) as page:
        if page.wait_for("Module.cradleFirstFrame === true") is not True:
            return None, None, ["no first frame"], None
        same_pixels_test.rest(page)
        trace = page.evaluate("Module.cradleTrace")
        reading = next((t for t in trace if t.startswith("reading ")), None)
        errors = [t for k, t in page.console if k in ("error", "exception")]
        return reading, brightness(page), errors, page.evaluate(
            "getComputedStyle(document.documentElement).fontSize")


def check_system_look(build, problems):
    def media(features):
        return lambda page: page.call("Emulation.setEmulatedMedia", features=features)

    cases = [("light", media([{"name": "prefers-color-scheme", "value": "light"}]), None),
             ("dark", media([{"name": "prefers-color-scheme", "value": "dark"}]),
              "reading 100 dark"),
             ("a 20px font", lambda page: page.call("Page.setFontSizes",
                                                    fontSizes={"standard": 20}),
              "reading 125 light")]
    seen = {}
    for name, before_load, wanted in cases:
        reading, bright, errors, font = started(build, before_load)
        seen[name] = bright
        print(f"{name}: root font {font}, {reading}, canvas brightness {bright}")
        problems.extend(f"{name}: console error: {e}" for e in errors)
        if wanted and reading != wanted:
            problems.append(f"{name}: the app started with {reading!r}, not {wanted!r}")
    if seen.get("dark") is not None and seen.get("light") is not None:
        if not seen["dark"] < 100 < seen["light"]:
            problems.append(f"the canvas's brightness is {seen['dark']} in dark mode against "
                            f"{seen['light']} in light: not drawn dark")


def fling_travel(build, reduce):
    """How far the home screen's topics moved for a quick drag 300 CSS pixels up the
    glass, once all is still, with the browser asking for less motion or not."""
    value = "reduce" if reduce else "no-preference"
    before_load = lambda page: page.call(  # noqa: E731
        "Emulation.setEmulatedMedia", features=[{"name": "prefers-reduced-motion",
                                                 "value": value}])
    where = ("[...document.querySelectorAll('#reader button')].find("
             "b => b.textContent === 'Week by week').getBoundingClientRect().top")
    with devtools.Page(build, ADDRESS, WIDTH, HEIGHT, RATIO, before_load=before_load) as page:
        if page.wait_for("Module.cradleFirstFrame === true") is not True:
            return None
        same_pixels_test.rest(page)
        top = page.evaluate(where)

        def point(y):
            return [{"x": WIDTH / 2, "y": y, "id": 1, "radiusX": 1, "radiusY": 1, "force": 1}]
        page.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point(650))
        for i in range(1, 11):
            page.call("Input.dispatchTouchEvent", type="touchMove", touchPoints=point(650 - 30 * i))
        page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        same_pixels_test.rest(page)
        return top - page.evaluate(where)


def check_motion(build, problems):
    """A fling carries on after the finger lifts, unless the browser asks for less motion;
    then the page moves as far as the finger did (less the tap's slop), no further."""
    flung, still = fling_travel(build, False), fling_travel(build, True)
    print(f"a quick drag of 300 CSS pixels moved the topics {flung}, and with less motion "
          f"{still}")
    if flung is None or still is None:
        problems.append("no first frame for the fling")
    elif not 280 <= still <= 305:
        problems.append(f"with less motion a 300 CSS pixel drag moved the page {still}")
    elif not flung > still + 50:
        problems.append(f"without the setting a fling moved the page {flung}, no further than "
                        f"the drag ({still}): the check says nothing")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    build = sys.argv[1]
    problems = []
    with devtools.Page(build, ADDRESS, WIDTH, HEIGHT, RATIO) as page:
        if page.wait_for("Module.cradleFirstFrame === true") is not True:
            print("FAIL: no first frame")
            return 1
        page.call("Accessibility.enable")
        page.call("DOM.enable")
        # A headless window never has the system's focus, and a page without
        # it has no focus events: a screen reader's page has both.
        page.call("Emulation.setFocusEmulationEnabled", enabled=True)
        check_viewport(page, problems)
        check_home_and_topics(page, problems)
        check_focus(page, problems)
        check_page_links(page, problems)
        check_dialogs(page, problems)
        for kind, text in page.console:
            if kind in ("error", "exception"):
                problems.append(f"console error: {text}")
    check_pinch(build, problems)
    check_system_look(build, problems)
    check_motion(build, problems)
    for problem in problems:
        print("FAIL: " + problem)
    if not problems:
        print("the mirror held every screen's controls, headings and words, and the app "
              "followed the browser's look")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
