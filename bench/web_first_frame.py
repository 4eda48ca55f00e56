#!/usr/bin/env python3
"""The page's first frame in headless Chromium, side by side with the desktop's --screenshot.

    python3 bench/web_first_frame.py [build/web] [build/release/cradle]

Both draw the home screen at 390 x 844 units at scale 2 with no ad network:

- native: the desktop program's whole process, `cradle --screenshot` (start,
  screens, fonts, layout, paint, the PNG written), timed from its start to its
  end;
- first visit: the page in a new Chromium profile (nothing cached, no service
  worker), from the start of its navigation to the app's first frame on the
  canvas (the page's own clock, performance.now() at the first frame's
  console line): the page's files over 127.0.0.1, the wasm compiled, the same
  start-up, the frame put on the canvas. Chromium's own start is not in it;
- next visit: the same page opened again in that browser, from its service
  worker's cache.

Rounds alternate which goes first, after one warm-up of each; each round
runs each twice. Prints every median and the ratios of the medians. A
measurement, not a test.
"""

import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import devtools  # noqa: E402

WIDTH, HEIGHT, RATIO = 390, 844, 2
ROUNDS = int(os.environ.get("ROUNDS", "6"))
FIRST_FRAME = re.compile(r"cradle: first frame on the page at (\d+) ms")
# What --timing prints at the first frame: from main's start.
MAIN_TO_FRAME = re.compile(r"timing .*first frame ([\d.]+) ms")


def native_ms(program, folder):
    out = os.path.join(folder, "home.png")
    start = time.perf_counter()
    subprocess.run([program, "--screenshot", out, "--size", f"{WIDTH}x{HEIGHT}", "--scale",
                    str(RATIO), "--ads", "none"], check=True, timeout=60)
    return (time.perf_counter() - start) * 1000


def first_frame_ms(page, since):
    """The first frame's time, and main's start to it, from the console after `since` lines."""
    frame = in_main = None
    for _, text in page.console[since:]:
        if found := FIRST_FRAME.search(text):
            frame = int(found.group(1))
        if found := MAIN_TO_FRAME.search(text):
            in_main = float(found.group(1))
    if frame is None or in_main is None:
        raise RuntimeError(f"no first frame or timing line in {page.console[since:]}")
    return frame, in_main


def page_ms(build):
    """A first visit and the next one, in one new browser."""
    with devtools.Page(build, "cradle.html?timing", WIDTH, HEIGHT, RATIO) as page:
        if page.wait_for("Module.cradleFirstFrame === true") is not True:
            raise RuntimeError(f"no first frame: {page.console}")
        first = first_frame_ms(page, 0)
        if page.wait_for("navigator.serviceWorker.ready.then(() => "
                         "navigator.serviceWorker.controller !== null)", 30) is not True:
            raise RuntimeError("no service worker came to control the page")
        # The worker fills its cache as it installs: wait until it holds the wasm.
        page.wait_for("caches.keys().then(n => Promise.all(n.map(k => caches.open(k)"
                      ".then(c => c.keys())))).then(l => l.flat().some(r => "
                      "r.url.endsWith('cradle.wasm')))", 30)
        address = page.evaluate("location.href")
        since = len(page.console)
        page.evaluate("window.cradleBeforeReload = true")
        page.call("Page.navigate", url=address)
        if page.wait_for("typeof window.cradleBeforeReload === 'undefined' && "
                         "Module.cradleFirstFrame === true") is not True:
            raise RuntimeError("no first frame on the next visit")
        return first, first_frame_ms(page, since)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/web"
    program = sys.argv[2] if len(sys.argv) > 2 else "build/release/cradle"
    native, first, again = [], [], []  # native: ms; the visits: (ms, ms of it in main)
    with tempfile.TemporaryDirectory() as folder:
        native_ms(program, folder)  # warm-ups
        page_ms(build)
        for round_ in range(ROUNDS):
            for _ in range(2):
                if round_ % 2 == 0:
                    native.append(native_ms(program, folder))
                    visit = page_ms(build)
                else:
                    visit = page_ms(build)
                    native.append(native_ms(program, folder))
                first.append(visit[0])
                again.append(visit[1])
    n = statistics.median(native)
    print(f"native --screenshot:  median {n:.1f} ms of {len(native)} "
          f"(from {min(native):.1f} to {max(native):.1f})")
    for name, visits in (("page, first visit:", first), ("page, next visit: ", again)):
        whole = [v[0] for v in visits]
        in_main = statistics.median(v[1] for v in visits)
        m = statistics.median(whole)
        print(f"{name}   median {m:.0f} ms of {len(whole)} (from {min(whole)} to "
              f"{max(whole)}), {in_main:.0f} ms of it from main's start:  {m / n:.1f}x native")
    return 0


if __name__ == "__main__":
    sys.exit(main())
