"""Window shapes as 24-bit BMP masks, exact to the pixel.

The programs turn a mask into a window region: every pixel that is not pure
white belongs to the window. A mask drawn with anti-aliasing would add grey
edge pixels to the window, so shapes are decided here pixel by pixel (by the
pixel's centre) and written black on white.

A shape is given as a function of the row y that returns the runs [x0, x1)
of that row inside the shape.
"""

import math
import struct
from pathlib import Path

INSIDE = b"\x00\x00\x00"
OUTSIDE = b"\xff\xff\xff"


def write_mask(path, width, height, runs):
    """A bottom-up 24-bit BMP of width x height: black in the runs of each row, white elsewhere."""
    stride = (width * 3 + 3) & ~3
    padding = b"\x00" * (stride - width * 3)
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray(OUTSIDE * width)
        for x0, x1 in runs(y):
            x0, x1 = max(x0, 0), min(x1, width)
            if x0 < x1:
                row[3 * x0:3 * x1] = INSIDE * (x1 - x0)
        rows.append(bytes(row) + padding)
    pixels = b"".join(rows)
    header_size = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(pixels), 0, 0, header_size)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(file_header + info_header + pixels)
    return path


def rounded_rect(box, radius):
    """Runs of a rounded rectangle (a Rect, right and bottom exclusive), pixels judged by their centres."""
    def runs(y):
        py = y + 0.5
        if not box.top <= py < box.bottom:
            return []
        dy = max(box.top + radius - py, py - (box.bottom - radius), 0)
        if dy > radius:
            return []
        reach = radius - math.sqrt(radius * radius - dy * dy)
        # Pixel x is inside when its centre x + 0.5 lies within [left + reach, right - reach].
        x0 = math.ceil(box.left + reach - 0.5)
        x1 = math.floor(box.right - reach - 0.5) + 1
        return [(x0, x1)] if x0 < x1 else []
    return runs


def rectangle(box):
    return lambda y: [(box.left, box.right)] if box.top <= y < box.bottom else []


def triangle(a, b, c):
    """Runs of a triangle given by three corner points."""
    points = (a, b, c)
    top = math.floor(min(p[1] for p in points))
    bottom = math.ceil(max(p[1] for p in points))
    left = math.floor(min(p[0] for p in points))
    right = math.ceil(max(p[0] for p in points))

    def inside(x, y):
        px, py = x + 0.5, y + 0.5
        sides = [(q[0] - p[0]) * (py - p[1]) - (q[1] - p[1]) * (px - p[0])
                 for p, q in ((a, b), (b, c), (c, a))]
        return all(s >= 0 for s in sides) or all(s <= 0 for s in sides)

    def runs(y):
        if not top <= y < bottom:
            return []
        found, start = [], None
        for x in range(left, right + 1):
            if inside(x, y) and x < right:
                start = x if start is None else start
            elif start is not None:
                found.append((start, x))
                start = None
        return found
    return runs


def union(*shapes):
    def runs(y):
        merged = []
        for x0, x1 in sorted(run for shape in shapes for run in shape(y)):
            if merged and x0 <= merged[-1][1]:
                merged[-1] = (merged[-1][0], max(merged[-1][1], x1))
            else:
                merged.append((x0, x1))
        return merged
    return runs


def offset(shape, dx, dy):
    """The shape moved by (dx, dy)."""
    return lambda y: [(x0 + dx, x1 + dx) for x0, x1 in shape(y - dy)]
