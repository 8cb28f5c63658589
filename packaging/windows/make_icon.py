#!/usr/bin/env python3
"""Draws the program icon and writes it as a Windows .ico (16, 24, 32, 48 and 256 pixels), or the
installer's welcome and finish page picture drawn from it.

Usage: make_icon.py OUTPUT.ico
       make_icon.py --wizard-bitmap OUTPUT.bmp
The small sizes are 32-bit bitmaps with an alpha channel, the largest a PNG, as Windows expects.
The installer's picture is a 24-bit bitmap of 164 x 314 pixels, the size its pages are made for:
the icon on a light gradient of its own blues.
"""
import math
import struct
import sys
import zlib

SAMPLES = 4  # per axis, for smooth edges


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def over(dst, src):
    """Source-over blending of two (r, g, b, a) colours with components in 0..1."""
    sa = src[3]
    da = dst[3] * (1 - sa)
    out_a = sa + da
    if out_a == 0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((src[i] * sa + dst[i] * da) / out_a for i in range(3)) + (out_a,)


def colour_at(x, y):
    """The icon at a point of the unit square, as (r, g, b, a)."""
    pixel = (0.0, 0.0, 0.0, 0.0)
    # Rounded square with a deep blue gradient.
    r = 0.18
    dx = max(abs(x - 0.5) - (0.5 - r) + 0.02, 0.0)
    dy = max(abs(y - 0.5) - (0.5 - r) + 0.02, 0.0)
    if math.hypot(dx, dy) <= r:
        pixel = over(pixel, mix((0.16, 0.31, 0.58), (0.05, 0.10, 0.24), y) + (1.0,))
    # A tilted ring above the letter.
    ex, ey = (x - 0.5) / 0.34, (y - 0.27) / 0.10
    d = math.hypot(ex, ey)
    if 0.78 <= d <= 1.0:
        pixel = over(pixel, (0.55, 0.86, 1.0, 1.0))
    # The letter T.
    if 0.24 <= x <= 0.76 and 0.42 <= y <= 0.54:
        pixel = over(pixel, (1.0, 1.0, 1.0, 1.0))
    if 0.435 <= x <= 0.565 and 0.42 <= y <= 0.86:
        pixel = over(pixel, (1.0, 1.0, 1.0, 1.0))
    return pixel


def render(size):
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size)
                    for i in range(3):
                        acc[i] += c[i] * c[3]
                    acc[3] += c[3]
            n = SAMPLES * SAMPLES
            a = acc[3] / n
            rgb = [acc[i] / acc[3] if acc[3] else 0.0 for i in range(3)]
            row.append(tuple(round(v * 255) for v in rgb) + (round(a * 255),))
        rows.append(row)
    return rows


def png(rows):
    size = len(rows)
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def dib(rows):
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((p[2], p[1], p[0], p[3])) for row in reversed(rows) for p in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for i, p in enumerate(row):
            if p[3] == 0:
                bits[i // 8] |= 0x80 >> (i % 8)
        mask += bits
    return header + pixels + bytes(mask)


WIZARD_WIDTH, WIZARD_HEIGHT = 164, 314
WIZARD_ICON = 128
WIZARD_ICON_TOP = 56


def wizard_rows():
    """The installer's picture as rows of (r, g, b) in 0..255, top row first."""
    icon = render(WIZARD_ICON)
    left = (WIZARD_WIDTH - WIZARD_ICON) // 2
    rows = []
    for py in range(WIZARD_HEIGHT):
        background = mix((0.93, 0.97, 1.0), (0.55, 0.86, 1.0), py / (WIZARD_HEIGHT - 1)) + (1.0,)
        row = []
        for px in range(WIZARD_WIDTH):
            pixel = background
            iy, ix = py - WIZARD_ICON_TOP, px - left
            if 0 <= iy < WIZARD_ICON and 0 <= ix < WIZARD_ICON:
                pixel = over(pixel, tuple(v / 255 for v in icon[iy][ix]))
            row.append(tuple(round(v * 255) for v in pixel[:3]))
        rows.append(row)
    return rows


def bmp(rows):
    """A Windows bitmap file, 24 bits a pixel, rows bottom-up and padded to four bytes."""
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) // 4 * 4
    pixels = b"".join(bytes(v for p in row for v in (p[2], p[1], p[0])).ljust(stride, b"\0")
                      for row in reversed(rows))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + pixels


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--wizard-bitmap":
        with open(sys.argv[2], "wb") as f:
            f.write(bmp(wizard_rows()))
        return
    if len(sys.argv) != 2:
        sys.exit("usage: make_icon.py OUTPUT.ico | make_icon.py --wizard-bitmap OUTPUT.bmp")
    sizes = [16, 24, 32, 48, 256]
    images = [png(render(s)) if s == 256 else dib(render(s)) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    with open(sys.argv[1], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
