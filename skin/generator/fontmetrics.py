"""Advance widths of text in the fonts the Wine prefix uses, read from the font files.

The programs ask GDI for fonts by cell height (a positive font height): the
em is then height x unitsPerEm / (winAscent + winDescent), and each glyph's
advance is rounded to whole pixels. That is enough to tell whether a caption
fits its button, and to write previews that end too long captions with an
ellipsis as the programs do.
"""

import bisect
import struct
from functools import lru_cache
from pathlib import Path

# Wine's own fonts (Debian's fonts-wine) lie apart from the system's.
FONT_FOLDERS = (Path("/usr/share/fonts"), Path("/usr/local/share/fonts"), Path("/usr/share/wine/fonts"))
# The faces the string files and the programs name, and the fonts the Wine prefix gives them.
FACE_FILES = {
    "Liberation Sans": ("LiberationSans-Regular.ttf", None),
    "Liberation Sans Bold": ("LiberationSans-Bold.ttf", None),
    "Tahoma": ("tahoma.ttf", None),
    "Tahoma Bold": ("tahomabd.ttf", None),
    "Noto Sans CJK JP": ("NotoSansCJK-Regular.ttc", "Noto Sans CJK JP"),
    "Noto Sans CJK KR": ("NotoSansCJK-Regular.ttc", "Noto Sans CJK KR"),
    "Noto Sans CJK SC": ("NotoSansCJK-Regular.ttc", "Noto Sans CJK SC"),
    "Noto Sans CJK TC": ("NotoSansCJK-Regular.ttc", "Noto Sans CJK TC"),
}
WINDOWS_FACES = {
    "Arial": "Liberation Sans", "Arial Bold": "Liberation Sans Bold", "Tahoma": "Tahoma", "Tahoma Bold": "Tahoma Bold",
    "": "Liberation Sans",
    "Meiryo": "Noto Sans CJK JP", "Malgun Gothic": "Noto Sans CJK KR",
    "Microsoft YaHei": "Noto Sans CJK SC", "Microsoft JhengHei": "Noto Sans CJK TC",
}
# The fonts the prefix links to a face (tools/wine-fonts.sh): a character the face lacks is
# drawn from the first of them that has it. The CJK replacements have no links: a character
# they lack is drawn as the missing-glyph box.
_CJK_LINKS = ("Noto Sans CJK JP", "Noto Sans CJK KR", "Noto Sans CJK SC", "Noto Sans CJK TC")
LINKED_FACES = {face: _CJK_LINKS for face in ("Liberation Sans", "Liberation Sans Bold", "Tahoma", "Tahoma Bold")}
ELLIPSIS = "\u2026"


class Font:
    def __init__(self, data, offset):
        self._data = data
        tables = {}
        count = struct.unpack_from(">H", data, offset + 4)[0]
        for i in range(count):
            tag, _, table_offset, length = struct.unpack_from(">4sIII", data, offset + 12 + 16 * i)
            tables[tag.decode("latin-1")] = (table_offset, length)
        self._tables = tables
        self.units_per_em = struct.unpack_from(">H", data, tables["head"][0] + 18)[0]
        os2 = tables["OS/2"][0]
        self.win_ascent, self.win_descent = struct.unpack_from(">HH", data, os2 + 74)
        self.metric_count = struct.unpack_from(">H", data, tables["hhea"][0] + 34)[0]
        self.family = self._name(1)
        self._read_cmap()

    def has(self, char):
        return self.glyph(char) != 0

    def glyph(self, char):
        code = ord(char)
        index = bisect.bisect_right(self._starts, code) - 1
        if index < 0 or code > self._ends[index]:
            return 0
        return self._lookup[index](code)

    def advance(self, glyph):
        hmtx = self._tables["hmtx"][0]
        return struct.unpack_from(">H", self._data, hmtx + 4 * min(glyph, self.metric_count - 1))[0]

    def em_pixels(self, cell_height):
        return cell_height * self.units_per_em / (self.win_ascent + self.win_descent)

    def ascent_pixels(self, cell_height):
        return cell_height * self.win_ascent / (self.win_ascent + self.win_descent)

    def _name(self, name_id):
        base = self._tables["name"][0]
        count, strings = struct.unpack_from(">HH", self._data, base + 2)
        for i in range(count):
            platform, encoding, language, ident, length, offset = struct.unpack_from(">6H", self._data, base + 6 + 12 * i)
            if ident == name_id and platform == 3 and language == 0x409:
                start = base + strings + offset
                return self._data[start:start + length].decode("utf-16-be")
        return ""

    def _read_cmap(self):
        base = self._tables["cmap"][0]
        count = struct.unpack_from(">H", self._data, base + 2)[0]
        subtables = {}
        for i in range(count):
            platform, encoding, offset = struct.unpack_from(">HHI", self._data, base + 4 + 8 * i)
            subtables[(platform, encoding)] = base + offset
        self._starts, self._ends, self._lookup = [], [], []
        if (3, 10) in subtables:
            self._read_format12(subtables[(3, 10)])
        else:
            self._read_format4(subtables[(3, 1)])

    def _read_format12(self, offset):
        groups = struct.unpack_from(">I", self._data, offset + 12)[0]
        for i in range(groups):
            start, end, first = struct.unpack_from(">III", self._data, offset + 16 + 12 * i)
            self._starts.append(start)
            self._ends.append(end)
            self._lookup.append(lambda code, start=start, first=first: first + code - start)

    def _read_format4(self, offset):
        data = self._data
        segments = struct.unpack_from(">H", data, offset + 6)[0] // 2
        ends_at = offset + 14
        starts_at = ends_at + 2 * segments + 2
        deltas_at = starts_at + 2 * segments
        ranges_at = deltas_at + 2 * segments
        for i in range(segments):
            end = struct.unpack_from(">H", data, ends_at + 2 * i)[0]
            start = struct.unpack_from(">H", data, starts_at + 2 * i)[0]
            delta = struct.unpack_from(">h", data, deltas_at + 2 * i)[0]
            range_offset = struct.unpack_from(">H", data, ranges_at + 2 * i)[0]
            if start == 0xFFFF:
                continue

            def lookup(code, start=start, delta=delta, range_offset=range_offset, at=ranges_at + 2 * i):
                if range_offset == 0:
                    return (code + delta) & 0xFFFF
                glyph = struct.unpack_from(">H", data, at + range_offset + 2 * (code - start))[0]
                return (glyph + delta) & 0xFFFF if glyph else 0
            self._starts.append(start)
            self._ends.append(end)
            self._lookup.append(lookup)


def find_font_file(name):
    for folder in FONT_FOLDERS:
        for path in folder.rglob(name):
            return path
    raise RuntimeError(f"font file {name} is not installed (tools/deps.sh installs the fonts)")


@lru_cache(maxsize=None)
def load_face(face):
    """A font by the face name it is rendered with (see FACE_FILES)."""
    file_name, family = FACE_FILES[face]
    data = find_font_file(file_name).read_bytes()
    if data[:4] != b"ttcf":
        return Font(data, 0)
    count = struct.unpack_from(">I", data, 8)[0]
    for i in range(count):
        font = Font(data, struct.unpack_from(">I", data, 12 + 4 * i)[0])
        if font.family == family:
            return font
    raise RuntimeError(f"{file_name} holds no face named {family}")


def rendering_face(windows_face):
    """The face the Wine prefix draws a Windows face name with."""
    return WINDOWS_FACES.get(windows_face, "Liberation Sans")


def drawing_face(char, windows_face):
    """The face that draws char for a Windows face: the face itself or a linked one; None when none has it."""
    face = rendering_face(windows_face)
    for candidate in (face,) + LINKED_FACES.get(face, ()):
        if load_face(candidate).has(char):
            return candidate
    return None


def missing_glyphs(text, windows_face):
    """The characters of text that the face and its linked fonts lack (drawn as boxes); line breaks are not drawn."""
    return sorted({char for char in text if char not in "\r\n\t" and drawing_face(char, windows_face) is None})


def runs(text, windows_face):
    """The text split into (face, part) runs: the face itself, or the linked font where it lacks a glyph.

    A character no font has stays with the face, which draws its missing-glyph box."""
    found = []
    for char in text:
        face = drawing_face(char, windows_face) or rendering_face(windows_face)
        if found and found[-1][0] == face:
            found[-1] = (face, found[-1][1] + char)
        else:
            found.append((face, char))
    return found


def text_width(text, windows_face, cell_height):
    width = 0
    for face, part in runs(text, windows_face):
        font = load_face(face)
        scale = font.em_pixels(cell_height) / font.units_per_em
        width += sum(round(font.advance(font.glyph(char)) * scale) for char in part)
    return width


def fit(text, windows_face, cell_height, room):
    """The text as a single-line caption drawn in room pixels: cut and ended with an ellipsis when too long."""
    if text_width(text, windows_face, cell_height) <= room:
        return text
    while text and text_width(text + ELLIPSIS, windows_face, cell_height) > room:
        text = text[:-1]
    return text + ELLIPSIS
