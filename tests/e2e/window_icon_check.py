#!/usr/bin/env python3
"""Compares the window's _NET_WM_ICON, as xprop prints it in 32-bit
cardinals, with the pixels of the icon's PNG (an 8-bit RGBA PNG, as
data/icons/ holds), read by the screen test's reader."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screen_differs import read_png_rgba  # noqa: E402


def main():
    xprop_output, png = sys.argv[1], sys.argv[2]
    printed = open(xprop_output).read()
    if "=" not in printed:  # xprop says "not found"
        sys.exit("the window has no icon")
    numbers = [int(n) for n in re.findall(r"\d+", printed.split("=", 1)[1])]
    if len(numbers) < 2:
        sys.exit("the window has no icon")
    width, height = numbers[0], numbers[1]
    want_w, want_h, rows = read_png_rgba(png)
    rgba = b"".join(rows)
    if (width, height) != (want_w, want_h):
        sys.exit(f"the window's icon is {width}x{height}, the PNG {want_w}x{want_h}")
    argb = numbers[2:2 + width * height]
    wrong = 0
    for i, pixel in enumerate(argb):
        r, g, b, a = rgba[i * 4:i * 4 + 4]
        if a == 0 and pixel >> 24 == 0:
            continue  # a fully clear pixel's colour is nobody's
        if pixel != (a << 24 | r << 16 | g << 8 | b):
            wrong += 1
    if wrong:
        sys.exit(f"{wrong} of {width * height} icon pixels differ from the PNG")
    print(f"the window's icon is the {width}x{height} PNG, pixel for pixel")


main()
