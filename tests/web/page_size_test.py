#!/usr/bin/env python3
"""The page lays the app out at its true size: never squashed, scrolled when small.

    page_size_test.py BUILD_DIR NATIVE_PROGRAM

Opens the page in headless Chromium at a phone on its side with the browser's
bars (640x300 CSS pixels), a narrow phone (280x653) and an ordinary one
(390x844), each through DevTools' Emulation.setDeviceMetricsOverride. The
canvas must have devicePixelRatio times as many pixels as its CSS box has CSS
pixels each way, and its box must be the page's size, but never smaller than
the smallest screen the app lays out (runtime/view/screen_size.h): where the
page is smaller, the page must scroll, as far as the canvas's bottom and
right edges, and no further where it is not.

The pixels: the canvas against the desktop program's --screenshot at the
canvas's size and ratio, with no ad network, as the page has none; and what
the browser shows once scrolled to the far corner (Page.captureScreenshot)
against that corner of the canvas, one device pixel for one.

Where the page scrolls, the reader's finger and wheel scroll it: a drag over
the home screen's header (no scroll view) moves the page one for one, within
its ends; a drag sideways likewise; the wheel by the app's step; and a tap on
the scrolled page lands on what is under the finger. Where the header is
comes from the desktop program's --layout at the canvas's size. Exits 77
(skipped) without a desktop program. Nothing may go to the console as an
error.
"""

import base64
import os
import re
import subprocess
import sys
import tempfile
import time

import devtools
import same_pixels_test

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import screen_differs  # noqa: E402  (its PNG reader)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
# (CSS width, CSS height, devicePixelRatio, touch)
CASES = [(640, 300, 2, True), (280, 653, 3, True), (390, 844, 2, False)]
LIMIT = same_pixels_test.LIMIT
WHEEL_STEP = 48  # units a notch (PointerInput::wheel_step); a unit is a CSS pixel


def smallest_screen():
    with open(os.path.join(ROOT, "runtime", "view", "screen_size.h"), encoding="utf-8") as f:
        found = re.search(r"smallest_screen\{(\d+), (\d+)\}", f.read())
    if not found:
        sys.exit("FAIL: runtime/view/screen_size.h has no smallest_screen{W, H}")
    return int(found.group(1)), int(found.group(2))


def layout_rects(program, width, height):
    """Each shown element's rect, in units, on the home screen at that size."""
    with tempfile.NamedTemporaryFile("w", suffix=".script") as script:
        script.write("frame\n")
        script.flush()
        out = subprocess.run([program, "--layout", "--ads", "none", "--script", script.name,
                              "--size", f"{width}x{height}"], capture_output=True, text=True,
                             check=True, env=devtools.no_locale())
    rects = {}
    for line in out.stdout.splitlines():
        parts = line.split()
        if len(parts) == 6 and parts[0] == "rect":
            rects[parts[1]] = tuple(map(int, parts[2:]))
    return rects


def laid_out(g):
    """The size the app laid out, in units: its canvas's pixels over the ratio (its box's
    size, where nothing is wrong)."""
    return tuple(round(n / g["ratio"]) for n in g["pixels"])


def geometry(page):
    return page.evaluate(
        "(() => { const c = Module.canvas, box = c.getBoundingClientRect(),"
        " root = document.documentElement;"
        " return {pixels: [c.width, c.height], box: [box.width, box.height],"
        " page: [innerWidth, innerHeight], ratio: devicePixelRatio,"
        " scroll_size: [root.scrollWidth, root.scrollHeight]}; })()")


def scroll_to(page, x, y):
    """Scrolls the page as far towards (x, y) as it goes; where it is then and the canvas's box."""
    return page.evaluate(
        f"(() => {{ scrollTo({x}, {y}); const box = Module.canvas.getBoundingClientRect();"
        " return {at: [scrollX, scrollY], right: box.right, bottom: box.bottom}; })()")


def scrolled(page):
    return page.evaluate("[scrollX, scrollY]")


def drag(page, start, moves):
    """A finger down at `start` and moved through `moves` (CSS pixels on the glass), as
    fast as the protocol sends them, then lifted; waits for the page to settle."""
    def point(x, y):
        return [{"x": x, "y": y, "id": 1, "radiusX": 1, "radiusY": 1, "force": 1}]
    page.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point(*start))
    for x, y in moves:
        page.call("Input.dispatchTouchEvent", type="touchMove", touchPoints=point(x, y))
    page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    same_pixels_test.rest(page)


def near(a, b):
    return abs(a - b) < 1


def check_box(name, g, smallest, problems):
    """The canvas's box against the page and the smallest screen, and its pixels against its box."""
    width, height = g["page"]
    want = [max(width, smallest[0]), max(height, smallest[1])]
    box, pixels, ratio = g["box"], g["pixels"], g["ratio"]
    if not (near(box[0], want[0]) and near(box[1], want[1])):
        problems.append(f"{name}: the canvas's box is {box[0]}x{box[1]} CSS pixels, "
                        f"not {want[0]}x{want[1]}")
    # Its pixels each way are its box's CSS pixels times the ratio, to the
    # pixel: the same proportions, neither squashed nor stretched.
    if not all(abs(box[i] * ratio - pixels[i]) < 1 for i in (0, 1)):
        problems.append(f"{name}: the canvas has {pixels[0]}x{pixels[1]} pixels in a box of "
                        f"{box[0]}x{box[1]} CSS pixels at ratio {ratio}: drawn out of shape "
                        f"({pixels[0] / pixels[1]:.3f} against {box[0] / box[1]:.3f})")


def check_scrolling(name, page, g, problems):
    """The page scrolls as far as the canvas's far edges where it is smaller, not at all where
    it is not; it is left scrolled to its far corner."""
    width, height = g["page"]
    over = [g["scroll_size"][0] - width, g["scroll_size"][1] - height]
    box_over = [g["box"][0] - width, g["box"][1] - height]
    for axis, word in ((0, "wide"), (1, "high")):
        if not near(over[axis], max(box_over[axis], 0)):
            problems.append(f"{name}: the page scrolls {over[axis]} CSS pixels {word}, "
                            f"with a canvas {box_over[axis]} more than the page")
    end = scroll_to(page, 100000, 100000)
    if not (near(end["at"][0], max(box_over[0], 0)) and near(end["at"][1], max(box_over[1], 0))):
        problems.append(f"{name}: scrolled as far as it goes the page is at {end['at']}, "
                        f"not {[max(v, 0) for v in box_over]}")
    # The canvas's far edges are in sight, at the page's own.
    if not (near(end["right"], width) and near(end["bottom"], height)):
        problems.append(f"{name}: scrolled to its far corner, the canvas ends at "
                        f"({end['right']}, {end['bottom']}) in a page of {width}x{height}")


def corner_of(picture, width, height):
    """The bottom right width x height pixels of a picture read by screen_differs."""
    w, h, rows = picture
    return width, height, [row[3 * (w - width):] for row in rows[h - height:]]


def check_pixels(name, page, g, program, folder, problems):
    """The canvas against the desktop's picture at its size, and the browser's view of the
    page's far corner against the canvas's."""
    box_w, box_h = laid_out(g)
    desktop_png = os.path.join(folder, "desktop.png")
    subprocess.run([program, "--screenshot", desktop_png, "--size", f"{box_w}x{box_h}",
                    "--scale", str(g["ratio"]), "--ads", "none"], check=True, timeout=60,
                   env=devtools.no_locale())
    canvas = screen_differs.read_png(write(folder, "canvas.png", page.canvas_png()))
    differ, largest = same_pixels_test.compare(canvas, screen_differs.read_png(desktop_png))
    if differ is None:
        problems.append(f"{name}: {largest}")
    else:
        print(f"{name}: against the desktop's {box_w}x{box_h} at {g['ratio']}, {differ} pixels "
              f"differ by more than {LIMIT}; the largest difference is {largest}")
        if differ:
            problems.append(f"{name}: {differ} of the canvas's pixels differ from the desktop's")
    shot = page.call("Page.captureScreenshot", format="png")["data"]
    seen = screen_differs.read_png(write(folder, "seen.png", base64.b64decode(shot)))
    differ, largest = same_pixels_test.compare(seen, corner_of(canvas, seen[0], seen[1]))
    if differ is None:
        problems.append(f"{name}: the browser shows {largest}")
    else:
        print(f"{name}: the browser's view of the far corner, {seen[0]}x{seen[1]} pixels: "
              f"{differ} differ from the canvas's corner by more than {LIMIT}")
        if differ:
            problems.append(f"{name}: the page shows {differ} pixels unlike the canvas's")


def write(folder, file, data):
    path = os.path.join(folder, file)
    with open(path, "wb") as out:
        out.write(data)
    return path


def check_fingers(name, page, g, program, problems):
    """Drags, the wheel and a tap on a page that scrolls (left scrolled to its far corner)."""
    width, height = g["page"]
    over_x, over_y = round(g["box"][0]) - width, round(g["box"][1]) - height
    rects = layout_rects(program, *laid_out(g))
    hx, hy, hw, hh = rects["HomeHeader"]
    scroll_to(page, 0, 0)
    if over_y > 0:
        # Up the glass over the header, 10 CSS pixels a move: the first is
        # within the tap's slop, the rest move the page one for one.
        x, y = hx + hw // 2, hy + hh - 10
        drag(page, (x, y), [(x, y - 10 * i) for i in range(1, 5)])
        if not near(scrolled(page)[1], 30):
            problems.append(f"{name}: 40 CSS pixels up the header scrolled the page to "
                            f"{scrolled(page)}, not 30 down")
        # Again from the header where it is now, on past the page's end.
        y -= 30
        drag(page, (x, y), [(x, y - 10 * i) for i in range(1, over_y // 10 + 4)])
        if not near(scrolled(page)[1], over_y):
            problems.append(f"{name}: a long drag up left the page at {scrolled(page)}, not at "
                            f"its end, {over_y} down")
        # The same 40 up, all of it between two of the app's turns (as a busy
        # page gets a gesture): the events were placed on the canvas before
        # the page moved under them, and must count no more than the finger.
        scroll_to(page, 0, 0)
        y += 30
        page.evaluate(
            "(() => { const c = Module.canvas; const at = (y) => [new Touch({identifier: 1,"
            f" target: c, clientX: {x}, clientY: y}})];"
            " const send = (type, touches, changed) => c.dispatchEvent(new TouchEvent(type,"
            " {touches, targetTouches: touches, changedTouches: changed, bubbles: true,"
            " cancelable: true}));"
            f" send('touchstart', at({y}), at({y}));"
            f" for (let i = 1; i <= 4; ++i) send('touchmove', at({y} - 10 * i), at({y} - 10 * i));"
            f" send('touchend', [], at({y} - 40)); }})()")
        same_pixels_test.rest(page)
        if not near(scrolled(page)[1], 30):
            problems.append(f"{name}: 40 CSS pixels up the header between two turns scrolled the "
                            f"page to {scrolled(page)}, not 30 down")
        # The wheel, over the header: a notch is the app's step, within the end.
        scroll_to(page, 0, 0)
        page.call("Input.dispatchMouseEvent", type="mouseWheel", x=x, y=y, deltaX=0, deltaY=100)
        same_pixels_test.rest(page)
        if not near(scrolled(page)[1], min(WHEEL_STEP, over_y)):
            problems.append(f"{name}: a notch of the wheel over the header scrolled the page to "
                            f"{scrolled(page)}, not {min(WHEEL_STEP, over_y)} down")
    if over_x > 0:
        # Sideways, anywhere: the app scrolls nothing sideways.
        x, y = width - 20, hy + hh + 40
        drag(page, (x, y), [(x - 10 * i, y) for i in range(1, over_x // 10 + 4)])
        if not near(scrolled(page)[0], over_x):
            problems.append(f"{name}: a drag to the left left the page at {scrolled(page)}, not "
                            f"at its end, {over_x} across")
    # A tap on the scrolled page lands on what the finger is over: Search.
    at = scrolled(page)
    sx, sy, sw, sh = rects["HomeSearchButton"]
    x, y = sx + sw / 2 - at[0], sy + sh / 2 - at[1]
    start = page.evaluate("Module.cradleTrace.length")
    page.touch(x, y)
    if not page.wait_for(f"Module.cradleTrace.slice({start}).includes('op Search.open')", 10):
        since = page.evaluate(f"Module.cradleTrace.slice({start})")
        problems.append(f"{name}: a touch on Search, at ({x}, {y}) on the glass with the page "
                        f"scrolled to {at}, gave {since}")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    build, program = sys.argv[1:]
    if not os.access(program, os.X_OK):
        print(f"SKIP: no desktop program at {program}")
        return 77
    smallest = smallest_screen()
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        for width, height, ratio, touch in CASES:
            name = f"{width}x{height} at {ratio}"
            with devtools.Page(build, "cradle.html?trace&locale=C.UTF-8", width, height, ratio,
                               phone=touch) as page:
                if page.wait_for("Module.cradleFirstFrame === true") is not True:
                    problems.append(f"{name}: no first frame")
                    continue
                if not same_pixels_test.rest(page):
                    problems.append(f"{name}: the page never came to rest")
                    continue
                g = geometry(page)
                print(f"{name}: canvas {g['pixels'][0]}x{g['pixels'][1]} pixels in "
                      f"{g['box'][0]}x{g['box'][1]} CSS pixels, page {g['page'][0]}x"
                      f"{g['page'][1]} scrolling over {g['scroll_size'][0]}x{g['scroll_size'][1]}")
                if g["page"] != [width, height] or g["ratio"] != ratio:
                    problems.append(f"{name}: the page is {g['page']} at {g['ratio']}")
                    continue
                check_box(name, g, smallest, problems)
                check_scrolling(name, page, g, problems)
                check_pixels(name, page, g, program, folder, problems)
                if touch:
                    check_fingers(name, page, g, program, problems)
                for kind, text in page.console:
                    if kind in ("error", "exception"):
                        problems.append(f"{name}: console error: {text}")
    for problem in problems:
        print("FAIL: " + problem)
    if not problems:
        print("the canvas kept its shape at every size, and the page scrolled where it was small")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
