#!/usr/bin/env python3
"""The page draws the pixels the desktop program draws.

    same_pixels_test.py BUILD_DIR NATIVE_PROGRAM

For each size and pixel ratio below, the desktop build's program writes its
home screen with --screenshot, and the page, opened in headless Chromium at
that size and devicePixelRatio, is read back from its canvas once its loop has
come to rest. Both draw with the same SDL software renderer, FreeType and
HarfBuzz sources, so the two pictures must match pixel for pixel, each colour
channel within LIMIT (the canvas's own colour handling moves a few by one or
two, and the faded edge of a rounded control's corner, where the page's SDL
and the desktop's blend it with different rounding, by up to four). Exits 77 (skipped) when there is no desktop program to compare with.
"""

import os
import subprocess
import sys
import tempfile
import time

import devtools

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import screen_differs  # noqa: E402  (its PNG reader)

# The faded edge of the "New here?" control's corners is the widest apart:
# 4 in a channel (201,174,158 in the page against 197,172,156), the same at
# each of its four corners, and at every size and pixel ratio tried.
LIMIT = 4
CASES = [(500, 700, 2), (360, 720, 1.5)]


def rest(page):
    """Waits until the page's loop takes no turns for half a second."""
    last = None
    for _ in range(40):
        now = page.evaluate("[Module.cradleTurns || 0, Module.cradlePresented || 0]")
        if now == last:
            return True
        last = now
        time.sleep(0.5)
    return False


def compare(web, native):
    """How many pixels differ by more than LIMIT in a channel, and the largest difference."""
    (wa, ha, rows_a), (wb, hb, rows_b) = web, native
    if (wa, ha) != (wb, hb):
        return None, f"the page's canvas is {wa}x{ha} pixels, the desktop's picture {wb}x{hb}"
    differ, largest = 0, 0
    for row_a, row_b in zip(rows_a, rows_b):
        if row_a == row_b:
            continue
        for x in range(wa):
            d = max(abs(row_a[3 * x + c] - row_b[3 * x + c]) for c in range(3))
            largest = max(largest, d)
            if d > LIMIT:
                differ += 1
    return differ, largest


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    build, native = sys.argv[1], sys.argv[2]
    if not os.access(native, os.X_OK):
        print(f"SKIP: no desktop program at {native} to compare with")
        return 77
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        for width, height, ratio in CASES:
            name = f"{width}x{height} at {ratio}"
            desktop_png = os.path.join(folder, "desktop.png")
            page_png = os.path.join(folder, "page.png")
            subprocess.run([native, "--screenshot", desktop_png, "--size", f"{width}x{height}",
                            "--scale", str(ratio), "--ads", "none"], check=True, timeout=60)
            with devtools.Page(build, "cradle.html", width, height, ratio) as page:
                if page.wait_for("Module.cradleFirstFrame === true") is not True:
                    problems.append(f"{name}: no first frame")
                    continue
                if not rest(page):
                    problems.append(f"{name}: the page never came to rest")
                    continue
                with open(page_png, "wb") as out:
                    out.write(page.canvas_png())
            differ, largest = compare(screen_differs.read_png(page_png),
                                      screen_differs.read_png(desktop_png))
            if differ is None:
                problems.append(f"{name}: {largest}")
                continue
            print(f"{name}: {differ} pixels differ by more than {LIMIT}; "
                  f"the largest difference is {largest}")
            if differ:
                problems.append(f"{name}: {differ} pixels differ from the desktop's")
    for problem in problems:
        print("FAIL: " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
