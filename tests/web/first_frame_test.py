#!/usr/bin/env python3
"""Opens the built page in headless Chromium and waits for the app's first frame.

    first_frame_test.py BUILD_DIR

The build folder (cradle.html, .js, .wasm, .data) is served on 127.0.0.1 by
python3 -m http.server, and Debian's chromium opens it at a phone's size with
devicePixelRatio 2. The app prints one console line once its first frame is
on the canvas (runtime/sdl/platform/browser_page.cpp); the test reads it from
Chromium's log and checks, from the canvas's own pixels, that the canvas has
twice as many pixels as CSS pixels, and that the frame is not blank and fills
it (not drawn at scale 1 into its top left quarter). Any console error, or no
line within the time allowed, fails the test.
"""

import os
import re
import subprocess
import sys
import tempfile
import time
import urllib.request

from devtools import free_port, stop_process

CSS_WIDTH, CSS_HEIGHT, RATIO = 390, 844, 2
WAIT_SECONDS = 90

FIRST_FRAME = re.compile(
    r"cradle: first frame on the page at \d+ ms, (\d+) presented: canvas (\d+)x(\d+) pixels, "
    r"(\d+)x(\d+) CSS pixels at devicePixelRatio ([\d.]+) in a page of (\d+)x(\d+), "
    r"(\d+) colours, (\d+) in its right half, (\d+) in its lower half")
# Chromium's log line for a console message: the level comes first.
CONSOLE = re.compile(r":(INFO|WARNING|ERROR):CONSOLE\(\d+\)\] \"(.*)\", source:")


def wait_for_server(url, deadline):
    while time.monotonic() < deadline:
        try:
            with urllib.request.urlopen(url, timeout=2) as reply:
                if reply.status == 200:
                    return True
        except OSError:
            time.sleep(0.1)
    return False


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    build = os.path.abspath(sys.argv[1])
    for name in ("cradle.html", "cradle.js", "cradle.wasm", "cradle.data"):
        if not os.path.isfile(os.path.join(build, name)):
            print(f"FAIL: {build}/{name} is missing: build the web preset first")
            return 1

    port = free_port()
    server = subprocess.Popen(
        [sys.executable, "-m", "http.server", str(port), "--bind", "127.0.0.1",
         "--directory", build],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    browser = None
    with tempfile.TemporaryDirectory() as profile, \
            tempfile.TemporaryFile(mode="w+") as log:
        try:
            url = f"http://127.0.0.1:{port}/cradle.html"
            deadline = time.monotonic() + WAIT_SECONDS
            if not wait_for_server(url, deadline):
                print(f"FAIL: the server on port {port} never answered")
                return 1
            browser = subprocess.Popen(
                ["chromium", "--headless=new", "--no-sandbox", "--disable-gpu",
                 "--no-first-run", "--no-default-browser-check", "--disable-extensions",
                 f"--user-data-dir={profile}", f"--window-size={CSS_WIDTH},{CSS_HEIGHT}",
                 f"--force-device-scale-factor={RATIO}", "--enable-logging=stderr",
                 "--log-level=0", "--remote-debugging-port=0", url],
                stdout=log, stderr=log, start_new_session=True)
            found = None
            errors = []
            while time.monotonic() < deadline and found is None and browser.poll() is None:
                time.sleep(0.25)
                log.seek(0)
                text = log.read()
                for level, message in CONSOLE.findall(text):
                    if level == "ERROR" and message not in errors:
                        errors.append(message)
                found = FIRST_FRAME.search(text)
                if errors:
                    break
            log.seek(0)
            text = log.read()
        finally:
            if browser is not None:
                stop_process(browser)
            stop_process(server)

    if errors:
        print("FAIL: the page wrote errors on the console:")
        for message in errors:
            print("  " + message)
        return 1
    if found is None:
        print(f"FAIL: no first frame within {WAIT_SECONDS} s; Chromium's log ends:")
        print("\n".join(text.splitlines()[-30:]))
        return 1
    print(found.group(0))
    (presented, width, height, css_width, css_height, ratio, page_width, page_height, colours,
     right, lower) = (
        int(n) if "." not in n else float(n) for n in found.groups())
    problems = []
    # Headless Chromium keeps a window some 500 CSS pixels wide at least, so
    # the page's own size is the measure, not the size asked for.
    if (css_width, css_height) != (page_width, page_height):
        problems.append(f"the canvas is {css_width}x{css_height} CSS pixels in a page of "
                        f"{page_width}x{page_height}")
    if ratio != RATIO or (width, height) != (css_width * RATIO, css_height * RATIO):
        problems.append(f"the canvas has {width}x{height} pixels at devicePixelRatio {ratio}, "
                        f"not {css_width * RATIO}x{css_height * RATIO} at {RATIO}")
    if presented < 1:
        problems.append("no frame was presented")
    # The home screen has a background, buttons and text in several colours,
    # and text edges bring many more.
    if colours < 8:
        problems.append(f"the canvas has {colours} colours: nothing was drawn on it")
    # Drawn at the wrong scale, a frame fills only a corner of the canvas.
    if right < 8 or lower < 8:
        problems.append(f"the canvas's right half has {right} colours and its lower half "
                        f"{lower}: the frame does not fill the canvas")
    for problem in problems:
        print("FAIL: " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
