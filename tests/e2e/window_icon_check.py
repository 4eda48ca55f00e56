#!/usr/bin/env python3
"""Compares the window's _NET_WM_ICON, as xprop prints it in 32-bit
cardinals, with the pixels of the icon's PNG, decoded here with zlib alone
(an 8-bit RGBA, non-interlaced PNG, as data/icons/ holds)."""
import re
import struct
import sys
import zlib


def png_rgba(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour, interlace) == (8, 6, 0), "not 8-bit RGBA, non-interlaced"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride, rows, prev = width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, b"".join(rows)


def main():
    xprop_output, png = sys.argv[1], sys.argv[2]
    printed = open(xprop_output).read()
    if "=" not in printed:  # xprop says "not found"
        sys.exit("the window has no icon")
    numbers = [int(n) for n in re.findall(r"\d+", printed.split("=", 1)[1])]
    if len(numbers) < 2:
        sys.exit("the window has no icon")
    width, height = numbers[0], numbers[1]
    want_w, want_h, rgba = png_rgba(png)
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
