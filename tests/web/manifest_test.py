#!/usr/bin/env python3
"""What a browser installs the web page with: its manifest and the page's head.

    manifest_test.py SOURCE_DIR CRADLE_PROGRAM

Reads web/manifest.webmanifest and web/shell.html as a browser would, and
checks them against the tree's own files and the app's own pixels:

- the manifest locks no orientation (a phone on its side is laid out too) and
  has an id;
- every icon and screenshot it names is a file the page carries (the page's
  icons/NAME.png is data/icons/NAME/org.cradleguide.Cradle.png, its
  screenshots/NAME.png docs/screenshots/NAME.png, as web/web.cmake copies
  them), a PNG of the size the manifest says;
- there are icons at 192 and 512 pixels, and a maskable one, opaque to its
  edges, one colour everywhere outside the circle 0.4 of its side from its
  middle (what any mask keeps), and with the drawing inside it;
- the screenshots are narrow ones, taller than wide, in the sizes browsers
  show (each side 320 to 3840 pixels, the long one at most 2.3 times the
  short);
- theme_color is the colour the home screen paints its header in, and
  background_color the colour it paints the page behind its cards (from the
  desktop program's --screenshot and --layout): the page's theme-color and
  its background before the app draws are the same two;
- the page has a description, an apple-touch-icon that is an opaque 180-pixel
  PNG the page carries, and a 100vh fallback before each 100dvh.

Each fault names the file and line, and what is wrong. Needs no browser.
"""

import html.parser
import json
import math
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import screen_differs  # noqa: E402  (its PNG reader)

MANIFEST = "web/manifest.webmanifest"
SHELL = "web/shell.html"
ORIENTATION, ICONS = '"orientation"', '"icons"'
THEME, BACKGROUND = '"theme_color"', '"background_color"'
SAFE_ZONE = 0.4  # of the side, from the middle: what any mask keeps of a maskable icon


class Faults:
    def __init__(self):
        self.found = []

    def add(self, place, what):
        self.found.append(f"{place}: {what}")


def line_of(text, what):
    """The line `what` first stands on in `text` (1 when it is not there)."""
    at = text.find(what)
    return text.count("\n", 0, at) + 1 if at >= 0 else 1


def source_of(root, name):
    """The tree's file behind a file the page carries, or None for a name that is no such file."""
    icon = re.fullmatch(r"icons/([^.]+)\.png", name)
    if icon:
        return os.path.join(root, "data", "icons", icon.group(1), "org.cradleguide.Cradle.png")
    shot = re.fullmatch(r"screenshots/([^/]+\.png)", name)
    if shot:
        return os.path.join(root, "docs", "screenshots", shot.group(1))
    return None


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def carried(root, name, place, faults):
    """The file behind `name`, if the page carries one and it is a PNG; else None, with a fault."""
    path = source_of(root, name)
    if path is None:
        faults.add(place, f"{name} is no file the page carries (icons/NAME.png or "
                          f"screenshots/NAME.png)")
        return None
    if not os.path.isfile(path):
        faults.add(place, f"{name} is {os.path.relpath(path, root)}, which is not there")
        return None
    if png_size(path) is None:
        faults.add(place, f"{name} ({os.path.relpath(path, root)}) is not a PNG")
        return None
    return path


def opaque(rows):
    return all(row[i] == 255 for row in rows for i in range(3, len(row), 4))


def check_maskable(path, shown, place, faults):
    """Opaque everywhere; outside the safe circle all one colour; a drawing inside it."""
    width, height, rows = screen_differs.read_png_rgba(path)
    if not opaque(rows):
        faults.add(place, f"the maskable icon {shown} has pixels that are not opaque: a mask "
                          "would show what is behind them")
        return
    corner = rows[0][0:4]
    cx, cy, r = width / 2, height / 2, SAFE_ZONE * width
    outside, inside = 0, set()
    for y, row in enumerate(rows):
        for x in range(width):
            pixel = row[4 * x:4 * x + 4]
            # The pixel's square: its nearest and farthest points from the middle.
            near = math.hypot(max(x - cx, 0, cx - x - 1), max(y - cy, 0, cy - y - 1))
            far = math.hypot(max(abs(x - cx), abs(x + 1 - cx)), max(abs(y - cy), abs(y + 1 - cy)))
            if near > r and pixel != corner:
                outside += 1
            elif far <= r:
                inside.add(pixel)
    if outside:
        faults.add(place, f"the maskable icon {shown} draws {outside} pixels outside the circle "
                          f"{SAFE_ZONE} of its side from its middle, which a mask may cut")
    if len(inside) < 3:
        faults.add(place, f"the maskable icon {shown} has {len(inside)} colours inside its safe "
                          "circle: no drawing")


def check_manifest(root, text, faults):
    try:
        manifest = json.loads(text)
    except json.JSONDecodeError as e:
        faults.add(f"{MANIFEST}:{e.lineno}", f"not JSON: {e.msg} (column {e.colno})")
        return None
    if not isinstance(manifest, dict):
        faults.add(f"{MANIFEST}:1", "is not a JSON object")
        return None
    if manifest.get("orientation", "any") != "any":
        faults.add(f"{MANIFEST}:{line_of(text, ORIENTATION)}",
                   f"orientation is {manifest['orientation']!r}: the app is laid out on a phone "
                   "on its side too, so nothing is locked")
    if not isinstance(manifest.get("id"), str) or not manifest["id"]:
        faults.add(f"{MANIFEST}:1", "has no id")

    sizes_any = set()
    maskable = 0
    for i, icon in enumerate(manifest.get("icons", [])):
        name = icon.get("src", "")
        place = f"{MANIFEST}:{line_of(text, json.dumps(name))}"
        path = carried(root, name, place, faults)
        if path is None:
            continue
        width, height = png_size(path)
        if icon.get("sizes") != f"{width}x{height}":
            faults.add(place, f"icons[{i}] says {icon.get('sizes')!r}; {name} is "
                              f"{width}x{height}")
        if icon.get("type") != "image/png":
            faults.add(place, f"icons[{i}]'s type is {icon.get('type')!r}, not image/png")
        purposes = icon.get("purpose", "any").split()
        if "any" in purposes:
            sizes_any.add(width)
        if "maskable" in purposes:
            maskable += 1
            check_maskable(path, os.path.relpath(path, root), place, faults)
    for side in (192, 512):
        if side not in sizes_any:
            faults.add(f"{MANIFEST}:{line_of(text, ICONS)}",
                       f"no icon of {side}x{side} for any purpose, which browsers ask for")
    if not maskable:
        faults.add(f"{MANIFEST}:{line_of(text, ICONS)}", "no icon is maskable")

    shots = manifest.get("screenshots", [])
    if not shots:
        faults.add(f"{MANIFEST}:1", "has no screenshots")
    for i, shot in enumerate(shots):
        name = shot.get("src", "")
        place = f"{MANIFEST}:{line_of(text, json.dumps(name))}"
        path = carried(root, name, place, faults)
        if path is None:
            continue
        width, height = png_size(path)
        if shot.get("sizes") != f"{width}x{height}":
            faults.add(place, f"screenshots[{i}] says {shot.get('sizes')!r}; {name} is "
                              f"{width}x{height}")
        if shot.get("form_factor") != "narrow" or width >= height:
            faults.add(place, f"screenshots[{i}] is {width}x{height} with form_factor "
                              f"{shot.get('form_factor')!r}: a phone's are narrow, taller "
                              "than wide")
        if not (320 <= min(width, height) and max(width, height) <= 3840 and
                max(width, height) <= 2.3 * min(width, height)):
            faults.add(place, f"{name} is {width}x{height}: browsers show sides of 320 to 3840 "
                              "pixels, the long one at most 2.3 times the short")
        if not shot.get("label"):
            faults.add(place, f"screenshots[{i}] has no label for a screen reader")
    return manifest


def painted_colours(program):
    """The home screen's header and page colours, as the desktop program paints them."""
    with tempfile.TemporaryDirectory() as folder:
        script = os.path.join(folder, "home.script")
        with open(script, "w") as f:
            f.write("frame\n")
        picture = os.path.join(folder, "home.png")
        env = dict(os.environ, LC_ALL="C.UTF-8")
        env.pop("LANG", None)
        subprocess.run([program, "--screenshot", picture, "--script", script, "--ads", "none",
                        "--size", "360x720"], check=True, env=env)
        layout = subprocess.run([program, "--layout", "--script", script, "--ads", "none",
                                 "--size", "360x720"], check=True, capture_output=True,
                                text=True, env=env).stdout
        rects = {}
        for line in layout.splitlines():
            parts = line.split()
            if len(parts) == 6 and parts[0] == "rect":
                rects[parts[1]] = tuple(map(int, parts[2:]))
        _, _, rows = screen_differs.read_png(picture)

    def at(x, y):
        return "#%02x%02x%02x" % tuple(rows[y][3 * x:3 * x + 3])

    hx, hy, _, hh = rects["HomeHeader"]
    mx = rects["HomeMenu"][0]
    # Just inside the header's corner (its padding); just below it, at the
    # page's edge, beside the cards.
    return at(hx + 2, hy + 2), at(mx + 2, hy + hh + 2)


class Head(html.parser.HTMLParser):
    """The page's meta and link tags, each with its line."""

    def __init__(self):
        super().__init__()
        self.meta, self.links = {}, []

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        line = self.getpos()[0]
        if tag == "meta" and "name" in a:
            self.meta[a["name"]] = (a.get("content", ""), line)
        elif tag == "link":
            self.links.append((a.get("rel", "").split(), a.get("href", ""), line))


def check_shell(root, text, manifest, manifest_text, header, page, faults):
    head = Head()
    head.feed(text)
    description, line = head.meta.get("description", ("", 1))
    if not description.strip():
        faults.add(f"{SHELL}:{line}", "no <meta name=\"description\"> with words in it")
    theme, line = head.meta.get("theme-color", (None, 1))
    if theme != header:
        faults.add(f"{SHELL}:{line}", f"the theme-color is {theme}; the home screen's header "
                                      f"is {header}")
    if manifest is not None:
        theme, background = manifest.get("theme_color"), manifest.get("background_color")
        if theme != header:
            faults.add(f"{MANIFEST}:{line_of(manifest_text, THEME)}",
                       f"theme_color is {theme}; the home screen's header is {header}")
        if background != page:
            faults.add(f"{MANIFEST}:{line_of(manifest_text, BACKGROUND)}",
                       f"background_color is {background}; the home screen's page is {page}")
    # What shows before the app's first frame: the page's own background.
    body = re.search(r"html, body \{[^}]*background: (#[0-9a-f]{6})", text)
    if body is None or body.group(1) != page:
        faults.add(f"{SHELL}:{line_of(text, 'html, body {')}",
                   f"the page's background is {body and body.group(1)}; the app's page is {page}")
    if not any("manifest" in rel and href == "manifest.webmanifest" for rel, href, _ in head.links):
        faults.add(f"{SHELL}:1", "no <link rel=\"manifest\" href=\"manifest.webmanifest\">")
    touch = [(href, line) for rel, href, line in head.links if "apple-touch-icon" in rel]
    if not touch:
        faults.add(f"{SHELL}:1", "no <link rel=\"apple-touch-icon\">")
    for href, line in touch:
        path = carried(root, href, f"{SHELL}:{line}", faults)
        if path is None:
            continue
        size = png_size(path)
        if size != (180, 180):
            faults.add(f"{SHELL}:{line}", f"the apple-touch-icon {href} is {size[0]}x{size[1]}, "
                                          "not the 180x180 a phone's home screen uses")
        if not opaque(screen_differs.read_png_rgba(path)[2]):
            faults.add(f"{SHELL}:{line}", f"the apple-touch-icon {href} is not opaque: a phone "
                                          "fills what is clear with black")
    # Each 100dvh with 100vh just before it, for the same property, for
    # browsers without the dynamic unit; and no 100vh left without one.
    declared = list(re.finditer(r"([a-z-]+)\s*:\s*100(d?vh)\s*;", text))
    dynamic = 0
    for i, d in enumerate(declared):
        place = f"{SHELL}:{text.count(chr(10), 0, d.start()) + 1}"
        if d.group(2) == "dvh":
            dynamic += 1
            before = declared[i - 1] if i > 0 else None
            if before is None or before.group(1) != d.group(1) or before.group(2) != "vh" or \
                    text[before.end():d.start()].strip():
                faults.add(place, f"{d.group(1)}: 100dvh has no {d.group(1)}: 100vh just before it")
        else:
            after = declared[i + 1] if i + 1 < len(declared) else None
            if after is None or after.group(1) != d.group(1) or after.group(2) != "dvh":
                faults.add(place, f"{d.group(1)}: 100vh is not followed by 100dvh, which follows "
                                  "a phone's browser bars")
    if not dynamic:
        faults.add(f"{SHELL}:1", "nothing is 100dvh high")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    root, program = sys.argv[1:]
    faults = Faults()
    with open(os.path.join(root, MANIFEST), encoding="utf-8") as f:
        manifest_text = f.read()
    with open(os.path.join(root, SHELL), encoding="utf-8") as f:
        shell_text = f.read()
    manifest = check_manifest(root, manifest_text, faults)
    header, page = painted_colours(program)
    print(f"the home screen paints its header {header} and its page {page}")
    check_shell(root, shell_text, manifest, manifest_text, header, page, faults)
    for fault in faults.found:
        print("FAIL: " + fault)
    if not faults.found:
        print("the manifest and the page's head hold")
    return 1 if faults.found else 0


if __name__ == "__main__":
    sys.exit(main())
