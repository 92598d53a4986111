#!/usr/bin/env python3
"""Writes a dimmed copy of a Windows .ico file of 32-bit images: every pixel
turned grey and partly transparent, the look of an icon whose device is not
there.

    dim_icon.py INPUT.ico OUTPUT.ico
"""

import struct
import sys

BRIGHTNESS = 0.55   # of the grey made from each pixel's luminance
OPACITY = 0.65      # of the pixel's own alpha
HEADER = 40         # BITMAPINFOHEADER


def dim_image(data):
    width, height2, _planes, bits = struct.unpack_from("<iiHH", data, 4)
    if bits != 32:
        raise SystemExit(f"dim_icon: only 32-bit images are handled, not {bits}-bit")
    pixels = bytearray(data)
    for offset in range(HEADER, HEADER + width * (height2 // 2) * 4, 4):
        b, g, r, a = pixels[offset:offset + 4]
        grey = round((0.299 * r + 0.587 * g + 0.114 * b) * BRIGHTNESS)
        pixels[offset:offset + 4] = bytes((grey, grey, grey, round(a * OPACITY)))
    return bytes(pixels)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as f:
        icon = f.read()
    _reserved, _kind, count = struct.unpack_from("<HHH", icon, 0)
    out = bytearray(icon)
    for n in range(count):
        size, offset = struct.unpack_from("<II", icon, 6 + 16 * n + 8)
        out[offset:offset + size] = dim_image(icon[offset:offset + size])
    with open(sys.argv[2], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
