#!/usr/bin/env python3
# How much of a capture of an X screen (xwd -root), or of another PNG,
# differs from a PNG laid over its top left corner. Pictures with alpha are
# compared as they look on white.
#
# usage: screen_differs.py SCREEN.xwd|SCREEN.png PICTURE.png [--doubled]
#
# Prints "pixels N differ M": of the picture's N pixels, M have a colour
# channel more than LIMIT away from the screen's. --doubled makes every
# pixel of the picture two by two first: what a window drawn at scale 1 and
# blown up by the compositor looks like.

import struct
import sys
import zlib

LIMIT = 32


def read_png_rgba(path):
    """Width, height and rows of RGBA bytes (an RGB picture's alpha all 255)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                sys.exit(f"{path}: only 8-bit RGB or RGBA pictures are read here")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, row = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = row[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + a) & 0xff
            elif kind == 2:
                row[i] = (row[i] + b) & 0xff
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 0xff
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xff
        previous = row
        if channels == 4:
            rows.append(bytes(row))
        else:
            rgba = bytearray(width * 4)
            for x in range(width):
                rgba[4 * x:4 * x + 3] = row[3 * x:3 * x + 3]
                rgba[4 * x + 3] = 255
            rows.append(bytes(rgba))
    return width, height, rows


def read_png(path):
    """Width, height and rows of RGB bytes."""
    width, height, rgba_rows = read_png_rgba(path)
    rows = []
    for row in rgba_rows:
        rgb = bytearray(width * 3)
        for x in range(width):
            pixel = row[4 * x:4 * x + 4]
            alpha = pixel[3]
            # Laid over white, so that clear pixels compare whatever colour they keep.
            rgb[3 * x:3 * x + 3] = bytes((v * alpha + 255 * (255 - alpha) + 127) // 255
                                         for v in pixel[:3])
        rows.append(bytes(rgb))
    return width, height, rows


def read_xwd(path):
    data = open(path, "rb").read()
    (header_size, version, pixmap_format, depth, width, height, _, byte_order, _, _, _,
     bits_per_pixel, bytes_per_line, _, _, _, _, _, _, colours) = struct.unpack(
         ">20I", data[:80])
    if version != 7 or pixmap_format != 2 or bits_per_pixel != 32 or depth != 24:
        sys.exit(f"{path}: only 24-bit true colour captures are read here")
    at = header_size + colours * 12
    order = (2, 1, 0) if byte_order == 0 else (1, 2, 3)
    rows = []
    for y in range(height):
        line = data[at + y * bytes_per_line:at + y * bytes_per_line + width * 4]
        rgb = bytearray(width * 3)
        for c, source in enumerate(order):
            rgb[c::3] = line[source::4]
        rows.append(bytes(rgb))
    return width, height, rows


def main():
    args = sys.argv[1:]
    doubled = "--doubled" in args
    args = [a for a in args if a != "--doubled"]
    if len(args) != 2:
        sys.exit("usage: screen_differs.py SCREEN.xwd|SCREEN.png PICTURE.png [--doubled]")
    sw, sh, screen = read_png(args[0]) if args[0].endswith(".png") else read_xwd(args[0])
    pw, ph, picture = read_png(args[1])
    if doubled:
        picture = [bytes(b"".join(row[i:i + 3] * 2 for i in range(0, len(row), 3)))
                   for row in picture for _ in range(2)]
        pw, ph = 2 * pw, 2 * ph
    if pw > sw or ph > sh:
        sys.exit(f"the picture, {pw}x{ph}, is larger than the screen, {sw}x{sh}")
    differ = 0
    for y in range(ph):
        a, b = screen[y][:3 * pw], picture[y]
        if a != b:
            differ += sum(1 for i in range(0, 3 * pw, 3)
                          if max(abs(a[i + c] - b[i + c]) for c in range(3)) > LIMIT)
    print(f"pixels {pw * ph} differ {differ}")


if __name__ == "__main__":
    main()
