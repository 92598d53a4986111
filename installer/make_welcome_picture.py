#!/usr/bin/env python3
"""Draws the picture on the left of the installer's first and last pages
(164 x 314, a 24-bit BMP as NSIS wants it): the suite's graphite with the
Korvex icon, the name, and the cyan-to-magenta accent along its right edge.
The icon is drawn at full size by the main program's icon script.

    make_welcome_picture.py OUTPUT.bmp FONT.ttf
"""

import struct
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # nothing lands in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "mainframe" / "tools"))
import make_icon  # noqa: E402

ICON_SIZE = 80


def write_single_icon(path, size):
    data = make_icon.image(size)
    header = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32,
                                                           len(data), 22)
    path.write_bytes(header + data)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    output, font = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        icon = Path(folder) / "icon.ico"
        write_single_icon(icon, ICON_SIZE)
        subprocess.run([
            "convert", "-size", "164x314", "gradient:#2a2e37-#111318",
            "(", "-size", "314x3", "gradient:#22d3ee-#e03cd8", "-rotate", "90", ")",
            "-gravity", "east", "-composite",
            str(icon), "-gravity", "north", "-geometry", "+0+64", "-composite",
            "-font", font, "-pointsize", "18", "-kerning", "6", "-fill", "#e8eaf0",
            "-gravity", "north", "-annotate", "+0+162", "KORVEX",
            "-type", "TrueColor", f"BMP3:{output}"], check=True)


if __name__ == "__main__":
    main()
