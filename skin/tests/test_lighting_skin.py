#!/usr/bin/env python3
"""Checks the lighting panel's skin in a product folder.

    test_lighting_skin.py DIST_DIR

The panel is drawn at the page's size and shaped by its mask: the checks read
its pictures, mask and rectangles as the settings library does and measure
its captions in every string file as the panel draws them. The last line is a
summary, "N passed, M failed".
"""

import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
sys.path.insert(0, str(Path(__file__).resolve().parent))
from generator import fontmetrics  # noqa: E402
from check_runner import run_checks  # noqa: E402
from test_skin import Bitmap24, parse_rect, picture_size, read_document  # noqa: E402

PANEL_PICTURES = ["MAIN_BASE", "MAIN_NORMAL", "MAIN_OVER", "MAIN_DOWN", "CUSTOMIZE_NORMAL", "CUSTOMIZE_OVER",
                  "BREATHING_NORMAL", "BREATHING_DOWN"]
MASK_FILE = "Lighting_Custom_mask.bmp"
PALETTE = (25, 401, 257, 433)
# The page's own text over the lighting card, which stays in view.
LIGHTING_TEXT = (55, 260, 255, 278)
EFFECT_LIST = ("menu_effect_normal.jpg", "menu_effect_over.jpg")
EFFECT_ROWS, EFFECT_ROW_HEIGHT = 5, 16
# The list's scroll bar reaches one column past its picture.
SCROLL_BAR_REACH = 1
# How the panel writes its captions: (button, string keys, font height, room taken by indents and
# decorations). The effect button has an 8-pixel indent and the list's arrow at its right end.
CAPTIONS = [
    ("BUTTON_MENU", [f"LIGHT_EFFECT_{n}" for n in range(1, 21)], 14, 8 + 24),
    ("TEXT_BRIGHT", ["BRIGHTNESS"], 16, 0),
    ("TEXT_SPEED", ["SPEED", "COLOR"], 16, 0),
    ("TEXT_COLOR", ["COLOR"], 16, 0),
    ("BUTTON_APPLY", ["APPLY"], 16, 8),
    ("BUTTON_CANCEL", ["CANCEL"], 16, 8),
    ("BUTTON_CUS_SINGLEKEY", ["SINGLEKEY"], 14, 8),
    ("BUTTON_CUS_ALLKEY", ["ALLKEY"], 14, 8),
    ("BUTTON_CUS_ASSIGN", ["Assign"], 12, 0),
    ("BUTTON_CUS_DELETE", ["Delete"], 12, 0),
]
# The effect list's rows: Arial, 8 pixels of indent, the scroll bar over the rows' last 12 pixels.
LIST_FACE, LIST_HEIGHT, LIST_ROOM_TAKEN = "Arial", 14, 8 + 12


class LightingSkinChecks:
    def __init__(self, dist):
        self.dist = Path(dist)
        self.skins = self.dist / "Skins"
        self.pictures = read_document(self.dist / "Skins.xml")["LIGHTING"]
        self.buttons = read_document(self.dist / "Buttons.xml")["LIGHTING"]
        self.page_mask = Bitmap24(self.skins / read_document(self.dist / "Skins.xml")["MAIN"]["MAIN_MASK"])
        self.mask = Bitmap24(self.skins / MASK_FILE)

    def pictures_have_the_pages_size(self):
        size = (self.page_mask.width, self.page_mask.height)
        sizes = {key: picture_size(self.skins / self.pictures[key]) for key in PANEL_PICTURES}
        sizes["mask"] = (self.mask.width, self.mask.height)
        assert set(sizes.values()) == {size}, f"the page is {size}, the panel's pictures {sizes}"
        thumb = picture_size(self.skins / self.pictures["SLIDER_NORMAL_JPG"])
        assert thumb[0] > 0 and thumb[1] <= 16, f"slider thumb {thumb}"
        rows = [picture_size(self.skins / name) for name in EFFECT_LIST]
        assert rows[0] == rows[1] and rows[0][1] == EFFECT_ROWS * EFFECT_ROW_HEIGHT, f"effect list pictures {rows}"
        # Twenty effects in five rows: the list scrolls, and with its scroll bar it is as wide as its button.
        left, _, right, _, _, _ = parse_rect(self.buttons["BUTTON_MENU"])
        assert rows[0][0] + SCROLL_BAR_REACH == right - left, f"effect list {rows[0]}, button {right - left} wide"

    def the_panel_covers_its_controls_and_leaves_the_page_its_own(self):
        inside = []
        for key, value in self.buttons.items():
            left, top, right, bottom, _, _ = parse_rect(value)
            corners = [(left, top), (right - 1, top), (left, bottom - 1), (right - 1, bottom - 1)]
            inside += [f"{key} at {c}" for c in corners if not self.mask.inside(*c)]
        assert not inside, "controls outside the panel's shape: " + ", ".join(inside)
        page = read_document(self.dist / "Buttons.xml")["MAIN"]
        kept = {"the lighting text": LIGHTING_TEXT}
        for key in ("BUTTON_PROFILE_0", "BUTTON_PROFILE_3", "BUTTON_BACKLIGHT", "BUTTON_APPLY", "BUTTON_KEY_TEXT",
                    "BUTTON_FUNC_TEXT"):
            kept[key] = parse_rect(page[key])[:4]
        covered = [name for name, (left, top, right, bottom) in kept.items()
                   if any(self.mask.inside(x, y) for y in range(top, bottom) for x in range(left, right))]
        assert not covered, "the panel covers the page's " + ", ".join(covered)
        assert parse_rect(self.buttons["RECT_COLOR"])[:4] == PALETTE, "the palette's place is fixed"

    def captions_fit_in_every_language(self):
        too_long = []
        files = [self.dist / "Strings.xml"] + sorted((self.skins / "Languages").glob("*/Strings.xml"))
        for path in files:
            strings = read_document(path)
            face = strings.get("GLOBAL", {}).get("FONT") or "Arial"
            chinese = strings.get("GLOBAL", {}).get("LANG") == "CS"
            texts = strings.get("LIGHT_STRING", {})
            for button, keys, height, taken in CAPTIONS:
                left, _, right, _, _, _ = parse_rect(self.buttons[button])
                if button in ("BUTTON_CUS_ASSIGN", "BUTTON_CUS_DELETE") and chinese:
                    height = 14
                for key in keys:
                    if fontmetrics.text_width(texts.get(key, ""), face, height) > right - left - taken:
                        too_long.append(f"{path.parent.name}: {button} {texts.get(key)!r}")
            row = picture_size(self.skins / EFFECT_LIST[0])[0] - LIST_ROOM_TAKEN
            for n in range(1, 21):
                name = texts.get(f"LIGHT_EFFECT_{n}", "")
                if fontmetrics.text_width(name, LIST_FACE, LIST_HEIGHT) > row:
                    too_long.append(f"{path.parent.name}: effect list {name!r}")
        assert not too_long, "captions that do not fit: " + "; ".join(too_long)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(run_checks(LightingSkinChecks(sys.argv[1])))
