#!/usr/bin/env python3
"""Draws the Korvex application icon and writes it as a Windows .ico file
with 16, 32 and 48 pixel images: a graphite rounded square with a "K" in a
cyan-to-magenta gradient, the suite's colours.

    make_icon.py OUTPUT.ico
"""

import struct
import sys

SIZES = (16, 32, 48)
SAMPLES = 4  # per axis, for smooth edges

GRAPHITE = (0x22, 0x25, 0x2C)
EDGE = (0x3A, 0x3F, 0x4A)
CYAN = (0x22, 0xD3, 0xEE)
MAGENTA = (0xE0, 0x3C, 0xD8)


def inside_rounded_square(x, y, radius=0.22):
    """(x, y) in 0..1; a square with rounded corners filling the tile."""
    cx = min(max(x, radius), 1 - radius)
    cy = min(max(y, radius), 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def near_segment(x, y, ax, ay, bx, by, half_width):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    px, py = ax + t * dx, ay + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= half_width ** 2


def inside_k(x, y):
    w = 0.085
    return (near_segment(x, y, 0.33, 0.24, 0.33, 0.76, w)
            or near_segment(x, y, 0.35, 0.53, 0.68, 0.24, w)
            or near_segment(x, y, 0.45, 0.45, 0.70, 0.76, w))


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def pixel(size, px, py):
    """(b, g, r, a) of one pixel, from SAMPLES x SAMPLES points inside it."""
    tile = letter = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = (px + (sx + 0.5) / SAMPLES) / size
            y = (py + (sy + 0.5) / SAMPLES) / size
            if inside_rounded_square(x, y):
                tile += 1
                if inside_k(x, y):
                    letter += 1
    n = SAMPLES * SAMPLES
    if tile == 0:
        return (0, 0, 0, 0)
    x, y = (px + 0.5) / size, (py + 0.5) / size
    inset = 0.06
    border = not inside_rounded_square((x - inset) / (1 - 2 * inset), (y - inset) / (1 - 2 * inset))
    background = EDGE if border else GRAPHITE
    accent = mix(CYAN, MAGENTA, (x + y) / 2)
    colour = mix(background, accent, letter / tile)
    return (colour[2], colour[1], colour[0], round(255 * tile / n))


def image(size):
    """BITMAPINFOHEADER, bottom-up 32-bit pixels and an empty AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = bytearray()
    for py in reversed(range(size)):
        for px in range(size):
            rows += bytes(pixel(size, px, py))
    mask_row = ((size + 31) // 32) * 4
    return header + bytes(rows) + bytes(mask_row * size)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    images = [image(size) for size in SIZES]
    out = struct.pack("<HHH", 0, 1, len(SIZES))
    offset = 6 + 16 * len(SIZES)
    for size, data in zip(SIZES, images):
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main()
