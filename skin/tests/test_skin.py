#!/usr/bin/env python3
"""Checks the generated skin in a product folder.

    test_skin.py DIST_DIR KEYBOARD_LAYOUT_CPP

Files are read the way the programs read them: XML as root / section / key,
rectangles as "id,left,top,width,height,tool tip,flag", window shapes from the
non-white pixels of the masks, sizes from the BMP and JPEG headers.
The last line is a summary, "N passed, M failed".
"""

import re
import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from generator import fontmetrics, keyboard  # noqa: E402
from check_runner import run_checks  # noqa: E402

WINE_FONTS_SCRIPT = Path(__file__).resolve().parents[2] / "tools" / "wine-fonts.sh"
# Where the service writes the bar text over the progress window.
BAR_TEXT_RECT = (175, 60, 575, 105)
WHITE = (255, 255, 255)
XML_DECLARATION = '<?xml version="1.0" encoding="utf-16"?>'
PAGE_BUTTONS = ["BUTTON_SETTING", "BUTTON_MIN", "BUTTON_CLOSE", "BUTTON_OK", "BUTTON_APPLY", "BUTTON_CANCEL",
                "BUTTON_FUNC_TEXT", "BUTTON_KEY_TEXT", "BUTTON_PROFILE_0", "BUTTON_PROFILE_1", "BUTTON_PROFILE_2",
                "BUTTON_PROFILE_3", "BUTTON_MACRO", "BUTTON_LAUNCH", "BUTTON_BACKLIGHT", "BUTTON_RESET",
                "BUTTON_EXPORT", "BUTTON_IMPORT", "PROFILE_ICON"]
FRAME_BUTTONS = ["BUTTON_OK", "BUTTON_CANCEL", "BUTTON_OK_2", "BUTTON_CANCEL_2", "BUTTON_OK_3", "TEXT_TITLE"]
STATE_KEYS = ["MAIN_NORMAL", "MAIN_OVER", "MAIN_DOWN", "MAIN_DISABLE", "MAIN_SET"]
DIALOG_KEYS = ["MAIN_NORMAL", "MAIN_OVER", "MAIN_DOWN"]
# Captions the page sets on its buttons, with the font height it uses whatever the string file says.
PAGE_CAPTIONS = {"BUTTON_OK": "OK", "BUTTON_APPLY": "APPLY", "BUTTON_CANCEL": "CANCEL", "BUTTON_MACRO": "MACRO",
                 "BUTTON_LAUNCH": "LAUNCH", "BUTTON_RESET": "RESETPROFILE", "BUTTON_EXPORT": "EXPORT",
                 "BUTTON_IMPORT": "IMPORT", "BUTTON_PROFILE_0": "PCMODE"}
PAGE_CAPTION_HEIGHT = 14
# What the function label puts before a key's function, and its caption's indent.
KEY_LABEL_ARROW = "\u2192 "
KEY_FUNCTION_LABEL_INDENT = 5
# Texts the programs draw in a face of their own instead of the string file's caption font
# (GLOBAL/FONT): the warning dialog's title and messages and every tool tip in Tahoma, the
# page's lighting label and the service's progress text in Arial. The answer buttons of the
# warning dialog are skinned buttons, in the caption font.
OWN_FACES = {("WARN_STRING", None): "Tahoma", ("TOOLTIP", None): "Tahoma", ("MAIN", "DEFAULT"): "Tahoma",
             ("KEY_ASSIGN", "RESET"): "Tahoma",
             ("MAIN", "LIGHTING"): "Arial", ("LOADING", "BEACONET"): "Arial"}
SKINNED_WARNING_ANSWERS = {"YES", "NO", "OK"}
# The macro editor's fixed labels (MACRO_STRING keys and their rectangles in the dialog), drawn bold at
# height 15 in the caption font, and its captions (section, key) by button, drawn at height 15.
MACRO_LABELS = [("DELAY_SETTING", (613, 189, 794, 207)), ("RECORD_DELAY", (636, 212, 817, 230)),
                ("DEFAULT_DELAY", (636, 237, 817, 255)), ("MS", (763, 237, 803, 255)),
                ("NO_DELAY", (636, 261, 817, 279)), ("INSERT_EVENT", (840, 146, 1021, 164)),
                ("KEY_STROKE", (860, 170, 1041, 188)), ("MOUSE_BUTTON", (860, 194, 1041, 212)),
                ("DELAY_TIME", (860, 218, 1041, 236)), ("MS", (978, 218, 1159, 236)),
                ("MOUSE_MOVEMENT", (860, 241, 1041, 259)), ("X", (860, 262, 872, 280)),
                ("Y", (916, 262, 928, 280))]
MACRO_CAPTIONS = {"BUTTON_RECORD": [("MACRO_STRING", "RECORD"), ("MACRO_STRING", "STOP")],
                  "BUTTON_CLEAR": [("MACRO_STRING", "CLEAR")], "BUTTON_UP": [("MACRO_STRING", "UP")],
                  "BUTTON_DOWN": [("MACRO_STRING", "DOWN")], "BUTTON_TOP": [("MACRO_STRING", "TOP")],
                  "BUTTON_BOTTOM": [("MACRO_STRING", "BOTTOM")], "BUTTON_DELETE": [("MACRO_STRING", "DELETE")],
                  "BUTTON_TXDELAY": [("MACRO_STRING", "DELAYS")], "BUTTON_TXREPEAT": [("MACRO_STRING", "REPEAT")],
                  "BUTTON_TITLE": [("MAIN", "MACRO")], "BUTTON_OK": [("MAIN", "OK")],
                  "BUTTON_CANCEL": [("MAIN", "CANCEL")]}
MACRO_TEXT_HEIGHT = 15
# The record button's dot sits at its left: its caption keeps clear of it on both sides.
MACRO_CAPTION_MARGIN = {"BUTTON_RECORD": 56}
# Keys that are one function in two places, and so may share a legend.
SAME_FUNCTION_KEYS = [{"LeftShift", "RightShift"}, {"LeftCtrl", "RightCtrl"}, {"LeftAlt", "RightAlt"},
                      {"Enter", "KpEnter"}, {"KpPeriod", "KpComma"}, {"ExtraKey1", "ExtraKey2"}] + \
                     [{str(digit), f"Kp{digit}"} for digit in range(10)]
# Keys that the language's own keyboard layout gives one character. The Non-US # key shares the
# backslash key's character only where the language's boards carry it in that key's place.
SAME_CHARACTER_KEYS = {"": [{"Backslash", "NonUsBackslash"}], "GE": [{"Backslash", "NonUsHash"}],
                       "FR": [{"Backslash", "NonUsHash"}], "JP": [{"Backslash", "NonUsHash"}],
                       "KR": [{"Backslash", "NonUsBackslash"}], "CS": [{"Backslash", "NonUsBackslash"}],
                       "CT": [{"Backslash", "NonUsBackslash"}]}


class Bitmap24:
    """An uncompressed 24-bit BMP, read by hand."""

    def __init__(self, path):
        data = Path(path).read_bytes()
        if data[:2] != b"BM":
            raise AssertionError(f"{path.name}: not a BMP file")
        pixel_offset = struct.unpack_from("<I", data, 10)[0]
        width, height, planes, bits, compression = struct.unpack_from("<iiHHI", data, 18)
        if bits != 24 or compression != 0:
            raise AssertionError(f"{path.name}: {bits} bits, compression {compression}; expected 24-bit uncompressed")
        self.width = width
        self.height = abs(height)
        self._bottom_up = height > 0
        self._stride = (width * 3 + 3) & ~3
        self._pixels = data[pixel_offset:pixel_offset + self._stride * self.height]
        if len(self._pixels) < self._stride * self.height:
            raise AssertionError(f"{path.name}: pixel data is cut short")

    def pixel(self, x, y):
        row = self.height - 1 - y if self._bottom_up else y
        offset = row * self._stride + x * 3
        blue, green, red = self._pixels[offset:offset + 3]
        return red, green, blue

    def inside(self, x, y):
        """Whether pixel (x, y) belongs to the window the mask shapes."""
        return self.pixel(x, y) != WHITE

    def pixels(self):
        return (self.pixel(x, y) for y in range(self.height) for x in range(self.width))


def jpeg_size(path):
    """Width and height from the first start-of-frame marker."""
    data = Path(path).read_bytes()
    if data[:2] != b"\xff\xd8":
        raise AssertionError(f"{path.name}: not a JPEG file")
    offset = 2
    while offset + 4 <= len(data):
        if data[offset] != 0xFF:
            raise AssertionError(f"{path.name}: broken marker at {offset}")
        marker = data[offset + 1]
        length = struct.unpack_from(">H", data, offset + 2)[0]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            height, width = struct.unpack_from(">HH", data, offset + 5)
            return width, height
        offset += 2 + length
    raise AssertionError(f"{path.name}: no frame header")


def picture_size(path):
    path = Path(path)
    if path.suffix.lower() == ".bmp":
        bitmap = Bitmap24(path)
        return bitmap.width, bitmap.height
    if path.suffix.lower() == ".jpg":
        return jpeg_size(path)
    raise AssertionError(f"{path.name}: the programs' pictures are JPEG or BMP")


def rgb_crop(path, rect):
    """The pixels of rect (left, top, right, bottom) decoded by ImageMagick, as bytes."""
    convert = shutil.which("convert")
    if not convert:
        raise AssertionError("ImageMagick's convert is needed to decode JPEG pictures")
    left, top, right, bottom = rect
    result = subprocess.run([convert, str(path), "-crop", f"{right - left}x{bottom - top}+{left}+{top}",
                             "+repage", "-depth", "8", "rgb:-"], capture_output=True, check=True)
    return result.stdout


def mean_difference(first, second):
    return sum(abs(a - b) for a, b in zip(first, second)) / len(first)


def read_document(path):
    """{section: {key: text}} of a UTF-16LE skin file, checking its mark and declaration."""
    data = Path(path).read_bytes()
    assert data[:2] == b"\xff\xfe", f"{path}: starts with {data[:2].hex()}, not the mark FF FE"
    text = data[2:].decode("utf-16-le")
    assert text.startswith(XML_DECLARATION), f"{path}: declaration is {text.splitlines()[0]!r}"
    root = ElementTree.fromstring(text.encode("utf-8").replace(b'encoding="utf-16"', b'encoding="utf-8"'))
    return {section.tag: {key.tag: key.text or "" for key in section} for section in root}


def parse_rect(value):
    """(left, top, right, bottom, tool tip, toggle) as the programs parse a rectangle, strictly."""
    fields = value.split(",")
    assert len(fields) == 7, f"{value!r}: {len(fields)} fields, expected 7"
    assert fields[6] in ("TRUE", "FALSE"), f"{value!r}: flag {fields[6]!r}"
    left, top, width, height = (int(field) for field in fields[1:5])
    assert width > 0 and height > 0, f"{value!r}: empty rectangle"
    return left, top, left + width, top + height, fields[5], fields[6] == "TRUE"


def overlap(a, b):
    return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))


def cpp_array(source, name):
    body = re.search(rf"{name}\s*=\s*\{{+(.*?)\}}+;", source, re.S)
    assert body, f"{name} not found in the C++ source"
    return re.sub(r"//[^\n]*", "", body.group(1))


class SkinChecks:
    def __init__(self, dist, layout_source):
        self.dist = Path(dist)
        self.layout_source = Path(layout_source)
        self.skins = self.dist / "Skins"
        self.uk = self.skins / "Languages" / "UK"
        self.mask_path = self.skins / "updatebar_Mask.bmp"
        self.empty_path = self.skins / "updatebar_n.jpg"
        self.full_path = self.skins / "updatebar_o.jpg"

    # --- the service's progress window -----------------------------------------

    def progress_pictures_share_one_size(self):
        mask = Bitmap24(self.mask_path)
        sizes = {"mask": (mask.width, mask.height),
                 "empty bar": jpeg_size(self.empty_path), "full bar": jpeg_size(self.full_path)}
        assert len(set(sizes.values())) == 1, f"sizes differ: {sizes}"
        width, height = sizes["mask"]
        assert width > BAR_TEXT_RECT[2] and height > BAR_TEXT_RECT[3], \
            f"window {width}x{height} does not hold the bar text rectangle {BAR_TEXT_RECT}"

    def mask_shapes_a_rounded_window_around_the_text(self):
        mask = Bitmap24(self.mask_path)
        colours = set(mask.pixels())
        assert WHITE in colours, "no white pixel: the window would keep its rectangular shape"
        assert colours - {WHITE}, "only white pixels: the window would have no shape"
        last_x, last_y = mask.width - 1, mask.height - 1
        for corner in ((0, 0), (last_x, 0), (0, last_y), (last_x, last_y)):
            assert mask.pixel(*corner) == WHITE, f"corner {corner} belongs to the window"
        left, top, right, bottom = BAR_TEXT_RECT
        outside = [(x, y) for y in range(top, bottom) for x in range(left, right) if mask.pixel(x, y) == WHITE]
        assert not outside, f"bar text rectangle pixels outside the window, first {outside[0]}"

    def full_picture_differs_from_empty_only_at_the_bar(self):
        mask = Bitmap24(self.mask_path)
        # The text area must not change as the bar fills, or the text flickers.
        text_change = mean_difference(rgb_crop(self.empty_path, BAR_TEXT_RECT), rgb_crop(self.full_path, BAR_TEXT_RECT))
        assert text_change < 1.0, f"text area differs between the pictures (mean {text_change:.2f})"
        below_text = (0, BAR_TEXT_RECT[3], mask.width, mask.height)
        bar_change = mean_difference(rgb_crop(self.empty_path, below_text), rgb_crop(self.full_path, below_text))
        assert bar_change > 5.0, f"the full bar is hardly different from the empty one (mean {bar_change:.2f})"

    def string_file_is_utf16_with_the_bar_text(self):
        sections = read_document(self.dist / "Strings.xml")
        bar_text = sections.get("LOADING", {}).get("BEACONET")
        assert bar_text and bar_text.strip(), "LOADING/BEACONET is missing or empty"

    # --- files the settings library and the main program read --------------------

    def every_picture_named_in_the_skin_files_exists_in_its_format(self):
        skins = read_document(self.dist / "Skins.xml")
        named = [self.skins / skins["MAIN"][key] for key in ["MAIN_MASK"] + STATE_KEYS]
        named += [self.uk / skins["MAIN"][key] for key in STATE_KEYS]
        for section in ("WARN_0", "WARN_1", "WARN_2"):
            named += [self.skins / "Warn" / skins[section][key] for key in DIALOG_KEYS]
        named.append(self.skins / "Warn" / skins["WARN_2"]["MAIN_MASK"])
        frame = read_document(self.dist / "FrameSkins.xml")
        named.append(self.skins / frame["BASE"]["BK_MASK"])
        named += [self.dist / "FrameSkins" / "Warn" / frame[f"WARN_{kind}"][key]
                  for kind in range(10) for key in DIALOG_KEYS]
        named += [self.skins / name for name in ("EnterMask.bmp", "Menu_normal.jpg", "Menu_over.jpg")]
        for path in named:
            picture_size(path)
        assert frame["DEBUG"] == {"DEBUG": "0", "DEBUG_NAME": "Korvex"}, f"DEBUG section {frame['DEBUG']}"

    def every_rectangle_parses_and_lies_inside_its_window(self):
        skins = read_document(self.dist / "Skins.xml")
        buttons = read_document(self.dist / "Buttons.xml")
        page = Bitmap24(self.skins / skins["MAIN"]["MAIN_MASK"])
        question = picture_size(self.skins / "Warn" / skins["WARN_0"]["MAIN_NORMAL"])
        notice = picture_size(self.skins / "Warn" / skins["WARN_1"]["MAIN_NORMAL"])
        balloon = Bitmap24(self.skins / "Warn" / skins["WARN_2"]["MAIN_MASK"])
        frame = read_document(self.dist / "FrameButtons.xml")["WARN_DLG"]
        frame_size = picture_size(self.dist / "FrameSkins" / "Warn" /
                                  read_document(self.dist / "FrameSkins.xml")["WARN_1"]["MAIN_NORMAL"])
        assert list(buttons["MAIN"]) == PAGE_BUTTONS, f"page buttons {list(buttons['MAIN'])}"
        assert set(frame) == set(FRAME_BUTTONS), f"frame buttons {sorted(frame)}"
        windows = [("page", buttons["MAIN"], page)]
        windows += [("question box", {k: buttons["WARN_DLG"][k] for k in ("BUTTON_OK", "BUTTON_CANCEL", "BUTTON_EXIT")},
                     question),
                    ("notice box", {k: buttons["WARN_DLG"][k] for k in ("BUTTON_OK_3", "BUTTON_EXIT")}, notice),
                    ("callout", buttons["DISABLE_DLG"], balloon), ("main program's box", frame, frame_size)]
        for name, section, window in windows:
            for key, value in section.items():
                left, top, right, bottom, _, _ = parse_rect(value)
                if isinstance(window, Bitmap24):
                    corners = [(left, top), (right - 1, top), (left, bottom - 1), (right - 1, bottom - 1)]
                    outside = [c for c in corners if not (c[0] < window.width and c[1] < window.height
                                                          and window.inside(*c))]
                    assert not outside, f"{name}: {key} {value} reaches outside the window's shape at {outside}"
                else:
                    assert right <= window[0] and bottom <= window[1], f"{name}: {key} {value} outside {window}"
        assert parse_rect(buttons["MAIN"]["BUTTON_BACKLIGHT"])[5], "BUTTON_BACKLIGHT must be a toggle (TRUE)"

    def keys_of_both_layouts_fill_the_board_without_overlapping(self):
        skins = read_document(self.dist / "Skins.xml")
        page = Bitmap24(self.skins / skins["MAIN"]["MAIN_MASK"])
        enter_mask = Bitmap24(self.skins / "EnterMask.bmp")
        for folder in (self.dist, self.uk):
            section = read_document(folder / "KeyboardButtons.xml")["KEYBOARD"]
            assert list(section) == [f"BUTTON_{n}" for n in range(1, 112)], f"{folder}: key list"
            rects = [parse_rect(section[f"BUTTON_{n}"])[:4] for n in range(1, 112)]
            enter = rects[keyboard.ENTER_KEY]
            assert (enter[2] - enter[0], enter[3] - enter[1]) == (enter_mask.width, enter_mask.height), \
                f"{folder}: Enter {enter} does not match EnterMask.bmp {enter_mask.width}x{enter_mask.height}"
            for index, rect in enumerate(rects):
                corners = [(rect[0], rect[1]), (rect[2] - 1, rect[3] - 1)]
                assert all(page.inside(*corner) for corner in corners), f"{folder}: key {index} outside the page"
                for other in range(index):
                    left, top, right, bottom = overlap(rect, rects[other])
                    if left >= right or top >= bottom:
                        continue
                    # Only the Enter key's rectangle may reach over a neighbour, where its shape leaves it free.
                    assert keyboard.ENTER_KEY in (index, other), f"{folder}: keys {other} and {index} overlap"
                    shared = [(x - enter[0], y - enter[1]) for y in range(top, bottom) for x in range(left, right)]
                    assert not any(enter_mask.inside(*p) for p in shared), \
                        f"{folder}: the Enter key's shape covers key {other if index == 70 else index}"

    def every_state_picture_has_the_size_of_its_window(self):
        skins = read_document(self.dist / "Skins.xml")
        page = picture_size(self.skins / skins["MAIN"]["MAIN_MASK"])
        sizes = {f"{folder.name}/{skins['MAIN'][key]}": picture_size(folder / skins["MAIN"][key])
                 for folder in (self.skins, self.uk) for key in STATE_KEYS}
        assert set(sizes.values()) == {page}, f"page mask {page}, state pictures {sizes}"
        assert picture_size(self.skins / read_document(self.dist / "FrameSkins.xml")["BASE"]["BK_MASK"]) == page, \
            "the main window's mask and the page differ in size"
        for section in ("WARN_0", "WARN_1", "WARN_2"):
            keys = DIALOG_KEYS + (["MAIN_MASK"] if section == "WARN_2" else [])
            found = {picture_size(self.skins / "Warn" / skins[section][key]) for key in keys}
            assert len(found) == 1, f"{section}: pictures of sizes {found}"
        menu = [picture_size(self.skins / name) for name in ("Menu_normal.jpg", "Menu_over.jpg")]
        assert menu[0] == menu[1] and menu[0][1] == 9 * 18, f"menu pictures {menu}: nine rows of 18 pixels"

    def key_tables_match_the_keyboard_source(self):
        source = self.layout_source.read_text()
        key_map = [int(value, 16) for value in re.findall(r"0x[0-9A-Fa-f]+", cpp_array(source, "kDefaultKeyMap"))]
        assert tuple(key_map) == keyboard.DEFAULT_KEY_MAP, "default key map differs from the C++ table"
        positions = [(int(r), int(c)) for r, c in re.findall(r"P\((\d+),\s*(\d+)\)",
                                                              cpp_array(source, "kKeyMatrixPosition"))]
        assert tuple(positions) == keyboard.KEY_MATRIX_POSITION, "key positions differ from the C++ table"

    def every_key_the_page_shows_has_a_legend_of_its_own(self):
        """A blank key, or two keys of different functions that read the same, tell the user nothing."""
        faults = []
        for path in self._string_files():
            language = "" if path.parent == self.dist else path.parent.name
            legends = read_document(path).get("KEYBOARD", {})
            twins = SAME_FUNCTION_KEYS + SAME_CHARACTER_KEYS[language]
            seen = {}
            for index in range(keyboard.KEY_COUNT):
                if index in keyboard.HIDDEN_KEYS:
                    continue
                name, legend = keyboard.key_name(index), legends.get(f"BUTTON_{index + 1}", "").strip()
                if not legend:
                    faults.append(f"{language or 'EN'}: {name} has no legend")
                elif legend in seen and {seen[legend], name} not in twins:
                    faults.append(f"{language or 'EN'}: {seen[legend]} and {name} both read {legend!r}")
                seen.setdefault(legend, name)
        assert not faults, "; ".join(faults)

    def every_text_is_drawn_with_glyphs_its_font_has(self):
        """Each character of every text is in the font that draws it or in a font the prefix links to it.

        A character no such font has is drawn as an empty box."""
        boxes = []
        for path in self._string_files():
            strings = read_document(path)
            caption_face = strings.get("GLOBAL", {}).get("FONT") or "Arial"
            for section, texts in strings.items():
                for key, text in texts.items():
                    if section == "GLOBAL":
                        continue
                    face = OWN_FACES.get((section, key)) or OWN_FACES.get((section, None)) or caption_face
                    if section == "WARN_STRING" and key in SKINNED_WARNING_ANSWERS:
                        face = caption_face
                    missing = fontmetrics.missing_glyphs(text, face)
                    if missing:
                        shown = ", ".join(f"U+{ord(char):04X} {char}" for char in missing)
                        boxes.append(f"{path.parent.name}: {section}/{key} {text!r} in {face} lacks {shown}")
        assert not boxes, "texts drawn with empty boxes: " + "; ".join(boxes)

    def text_fonts_are_the_ones_the_wine_prefix_gives(self):
        """The faces and font links the glyph and width checks assume are those tools/wine-fonts.sh sets up."""
        script = WINE_FONTS_SCRIPT.read_text()
        replaced = dict(re.findall(r'\[([^\]]+)\]="([^"]+)"', script))
        for face, rendered in replaced.items():
            assert fontmetrics.rendering_face(face) == rendered, \
                f"the prefix draws {face} with {rendered}, the checks with {fontmetrics.rendering_face(face)}"
        linking = re.search(r'for face in ((?:"[^"]+" ?)+); do\s+wine reg add "\$system_link"', script)
        assert linking, f"{WINE_FONTS_SCRIPT.name}: no list of linked faces"
        linked = re.findall(r'"([^"]+)"', linking.group(1))
        links = re.findall(r"NotoSansCJK-Regular\.ttc,([^\\']+)", script)
        for face in linked:
            rendered = fontmetrics.rendering_face(face)
            if face in fontmetrics.WINDOWS_FACES or face == rendered:
                assert fontmetrics.LINKED_FACES.get(rendered) == tuple(links), \
                    f"the prefix links {face} to {links}, the checks to {fontmetrics.LINKED_FACES.get(rendered)}"

    def _string_files(self):
        return [self.dist / "Strings.xml"] + sorted((self.skins / "Languages").glob("*/Strings.xml"))

    def captions_of_every_string_file_fit_their_buttons(self):
        """Key legends in the string file's font, page captions in it at height 14: no ellipsis anywhere."""
        keys = read_document(self.dist / "KeyboardButtons.xml")["KEYBOARD"]
        page = read_document(self.dist / "Buttons.xml")["MAIN"]
        too_long = []
        for path in self._string_files():
            strings = read_document(path)
            face = strings.get("GLOBAL", {}).get("FONT") or "Arial"
            size = int(strings.get("GLOBAL", {}).get("SIZE") or 14)
            for key, caption in strings.get("KEYBOARD", {}).items():
                left, _, right, _, _, _ = parse_rect(keys[key])
                if fontmetrics.text_width(caption, face, size) > right - left:
                    too_long.append(f"{path.parent.name}: {key} {caption!r}")
            for button, text_key in PAGE_CAPTIONS.items():
                caption = strings.get("MAIN", {}).get(text_key, "")
                left, _, right, _, _, _ = parse_rect(page[button])
                if fontmetrics.text_width(caption + ("3" if button == "BUTTON_PROFILE_0" else ""), face,
                                          PAGE_CAPTION_HEIGHT) > right - left:
                    too_long.append(f"{path.parent.name}: {button} {caption!r}")
        assert not too_long, "captions cut with an ellipsis: " + "; ".join(too_long)

    def key_labels_fit_their_buttons(self):
        """The labels under the keyboard: every key name of the key table fits BUTTON_KEY_TEXT, and every
        function text a key can show after its arrow (a catalogue text, "off", a key name) fits
        BUTTON_FUNC_TEXT less its indent, in each string file's caption font at the largest caption
        size of any (the labels keep the size of the language the page started in)."""
        page = read_document(self.dist / "Buttons.xml")["MAIN"]
        key_names = list(read_document(self.dist / "table.xml")["KEYTABLE"].values())
        files = [(path, read_document(path)) for path in self._string_files()]
        size = max(int(strings.get("GLOBAL", {}).get("SIZE") or 14) for _, strings in files)
        key_left, _, key_right, _, _, _ = parse_rect(page["BUTTON_KEY_TEXT"])
        function_left, _, function_right, _, _, _ = parse_rect(page["BUTTON_FUNC_TEXT"])
        too_long = []
        for path, strings in files:
            face = strings.get("GLOBAL", {}).get("FONT") or "Arial"
            functions = [text for section in ("FUNC_ADVANCE", "FUNC_STRING", "KEY_LABEL")
                         for text in strings.get(section, {}).values()] + key_names
            longest_key = max(key_names, key=lambda name: fontmetrics.text_width(name, face, size))
            if fontmetrics.text_width(longest_key, face, size) > key_right - key_left:
                too_long.append(f"{path.parent.name}: BUTTON_KEY_TEXT {longest_key!r}")
            longest = max(functions, key=lambda text: fontmetrics.text_width(KEY_LABEL_ARROW + text, face, size))
            if fontmetrics.text_width(KEY_LABEL_ARROW + longest, face, size) > \
                    function_right - function_left - KEY_FUNCTION_LABEL_INDENT:
                too_long.append(f"{path.parent.name}: BUTTON_FUNC_TEXT {longest!r}")
        assert not too_long, "labels cut with an ellipsis: " + "; ".join(too_long)


    def macro_labels_and_captions_fit_in_every_language(self):
        """Each fixed label of the macro editor ends before the next control on its line (or its
        rectangle's end); each caption fits its button. Bold text is measured in the bold face, or,
        where the face has none (the CJK faces, emboldened by the system), one pixel wider a glyph."""
        layout = read_document(self.dist / "Buttons.xml")["MACRO"]
        controls = [parse_rect(value)[:4] for value in layout.values()]
        too_long = []
        for path in self._string_files():
            strings = read_document(path)
            face = strings.get("GLOBAL", {}).get("FONT") or "Arial"
            for key, (left, top, right, bottom) in MACRO_LABELS:
                text = strings.get("MACRO_STRING", {}).get(key, "")
                following = [c[0] for c in controls if c[0] > left and c[1] < bottom and c[3] > top]
                room = min([right] + following) - left
                if macro_label_width(text, face) > room:
                    too_long.append(f"{path.parent.name}: label {key} {text!r} (room {room})")
            for button, texts in MACRO_CAPTIONS.items():
                left, _, right, _, _, _ = parse_rect(layout[button])
                room = right - left - MACRO_CAPTION_MARGIN.get(button, 8)
                for section, key in texts:
                    caption = strings.get(section, {}).get(key, "")
                    if fontmetrics.text_width(caption, face, MACRO_TEXT_HEIGHT) > room:
                        too_long.append(f"{path.parent.name}: {button} {caption!r}")
        assert not too_long, "macro editor texts that do not fit: " + "; ".join(too_long)


def macro_label_width(text, face):
    bold = f"{face} Bold"
    if bold in fontmetrics.WINDOWS_FACES:
        return fontmetrics.text_width(text, bold, MACRO_TEXT_HEIGHT)
    return fontmetrics.text_width(text, face, MACRO_TEXT_HEIGHT) + len(text)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    return run_checks(SkinChecks(sys.argv[1], sys.argv[2]))


if __name__ == "__main__":
    sys.exit(main())
