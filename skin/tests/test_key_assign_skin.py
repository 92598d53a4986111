#!/usr/bin/env python3
"""Checks the key assignment window's part of the generated skin in a product folder.

    test_key_assign_skin.py DIST_DIR

The window's pictures and button rectangles, where the window lies over the
page, and that every caption it shows fits its button in all seven languages,
measured in the fonts the Wine prefix draws them with.
The last line is a summary, "N passed, M failed".
"""

import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from generator import fontmetrics  # noqa: E402
from check_runner import run_checks  # noqa: E402
from test_skin import MACRO_LABELS, parse_rect, picture_size, read_document  # noqa: E402

SECTION = "KEY_ASSIGNMENT"
PICTURE_KEYS = ["MAIN_BASE", "MAIN_NORMAL", "MAIN_OVER", "MAIN_DOWN", "MAIN_DISABLE"]
BUTTONS = ["BUTTON_TITLE", "BUTTON_MACROTITLE", "BUTTON_SINGLEKEY", "BUTTON_MACRO", "BUTTON_MEDIA", "BUTTON_LAUNCH",
           "BUTTON_CKEY", "BUTTON_MEDIAMENU", "BUTTON_KEYLIST", "BUTTON_RESET", "BUTTON_OK", "BUTTON_CANCEL",
           "MACRO_PAGE"]
# Where the window opens on the page, the page's profile card's right edge and
# the top of its bottom bar; the macro page's labels reach out to this x.
OFFSET_ON_PAGE = (270, 39)
PROFILE_CARD_RIGHT = 262
BOTTOM_BAR_TOP = 510
MACRO_LABELS_RIGHT = 1159
# The macro editor's own frame, which the key window's macro tab does not show.
MACRO_FRAME = {"BUTTON_TITLE", "BUTTON_EXIT", "BUTTON_OK", "BUTTON_CANCEL", "MACRO_PAGE"}
MENU_PICTURES = ["Menu_Media_Normal.jpg", "Menu_Media_Over.jpg"]
MENU_ROWS, MENU_ROW_HEIGHT, MENU_TEXT_INDENT = 8, 18, 14
# A menu's scroll bar reaches one column past its picture.
SCROLL_BAR_REACH = 1
# The media menu's functions (in the string files' FUNC_STRING section).
MEDIA_FUNCTIONS = ["MEDIAPLAYER", "PREVIOUS_TRACK", "NEXT_TRACK", "PLAY_PAUSE", "STOP", "VOLUMN_UP", "VOLUMN_DOWN",
                   "MUTE", "WINDOWS_CALCULATOR", "WINDOWS_MYCOMPUTER", "WINDOWS_WEBHOME", "FORWARD"]
# Captions by button: (section, key) of the string file and the height the window draws them at.
TITLE_HEIGHT, TAB_HEIGHT, COMMAND_HEIGHT, CHOICE_HEIGHT = 16, 16, 14, 18
CAPTIONS = {
    "BUTTON_TITLE": ([("SINGLE_KEY", "TITLE"), ("MEDIA_KEY", "TITLE"), ("LAUNCH_PROGRAM", "TITLE")], TITLE_HEIGHT),
    "BUTTON_MACROTITLE": ([("MACRO_STRING", "MACRONAME")], TITLE_HEIGHT),
    "BUTTON_SINGLEKEY": ([("MAIN", "SINGLEKEY")], TAB_HEIGHT),
    "BUTTON_MACRO": ([("MAIN", "MACRO")], TAB_HEIGHT),
    "BUTTON_MEDIA": ([("MAIN", "MEDIAKEY")], TAB_HEIGHT),
    "BUTTON_LAUNCH": ([("MAIN", "LAUNCH")], TAB_HEIGHT),
    "BUTTON_OK": ([("MAIN", "OK")], COMMAND_HEIGHT),
    "BUTTON_CANCEL": ([("MAIN", "CANCEL")], COMMAND_HEIGHT),
    "BUTTON_KEYLIST": ([("KEY_LIST", "BUTTON_KEYLIST")], COMMAND_HEIGHT),
    "BUTTON_MEDIAMENU": ([("FUNC_STRING", key) for key in MEDIA_FUNCTIONS], CHOICE_HEIGHT),
}


class KeyAssignSkinChecks:
    def __init__(self, dist):
        self.dist = Path(dist)
        self.skins = self.dist / "Skins"
        self.pictures = read_document(self.dist / "Skins.xml")[SECTION]
        self.buttons = {key: parse_rect(value)[:4] for key, value in
                        read_document(self.dist / "Buttons.xml")[SECTION].items()}

    def _size(self):
        return picture_size(self.skins / self.pictures["MAIN_BASE"])

    def pictures_exist_and_share_one_size(self):
        sizes = {key: picture_size(self.skins / self.pictures[key]) for key in PICTURE_KEYS}
        assert len(set(sizes.values())) == 1, f"the window's pictures differ in size: {sizes}"

    def every_control_lies_inside_the_window(self):
        width, height = self._size()
        missing = [key for key in BUTTONS if key not in self.buttons]
        assert not missing, f"Buttons.xml's {SECTION} lacks {missing}"
        outside = [key for key, (left, top, right, bottom) in self.buttons.items()
                   if left < 0 or top < 0 or right > width or bottom > height]
        assert not outside, f"controls reach outside the {width}x{height} window: {outside}"

    def the_window_covers_the_keyboard_and_leaves_the_profile_card_and_macro_labels_room(self):
        width, height = self._size()
        left, top = OFFSET_ON_PAGE
        assert left >= PROFILE_CARD_RIGHT, "the window would cover the profile card"
        assert top + height <= BOTTOM_BAR_TOP, f"the window reaches into the bottom bar ({top + height})"
        assert width > MACRO_LABELS_RIGHT, f"the macro page's labels out to x = {MACRO_LABELS_RIGHT} need room"
        area = self.buttons["MACRO_PAGE"]
        assert area[0] == 0 and area[2] >= MACRO_LABELS_RIGHT, f"the macro page's area {area} is too narrow"
        always_shown = ["BUTTON_SINGLEKEY", "BUTTON_MACRO", "BUTTON_MEDIA", "BUTTON_LAUNCH", "BUTTON_RESET",
                        "BUTTON_OK", "BUTTON_CANCEL"]
        over = [key for key in always_shown if overlaps(self.buttons[key], area)]
        assert not over, f"controls shown on every page lie over the macro page's area: {over}"

    def the_macro_tab_shows_the_whole_macro_editor_band(self):
        """The macro tab shows the band MACRO_PAGE of the macro editor's pictures, with its controls and
        labels: the editor is as large as this window, the area as large as the band, and every control
        and label of the editor but its own frame lies inside the band."""
        macro = {key: parse_rect(value)[:4] for key, value in read_document(self.dist / "Buttons.xml")["MACRO"].items()}
        macro_pictures = read_document(self.dist / "Skins.xml")["MACRO"]
        assert picture_size(self.skins / macro_pictures["MAIN_NORMAL"]) == self._size(), \
            "the macro editor and the key window differ in size"
        band, area = macro["MACRO_PAGE"], self.buttons["MACRO_PAGE"]
        assert (band[2] - band[0], band[3] - band[1]) == (area[2] - area[0], area[3] - area[1]), \
            f"the macro page's band {band} and the key window's area {area} differ in size"
        places = [(key, rect) for key, rect in macro.items() if key not in MACRO_FRAME] + \
                 [(f"label {key}", rect) for key, rect in MACRO_LABELS]
        outside = [key for key, (left, top, right, bottom) in places
                   if left < band[0] or top < band[1] or right > band[2] or bottom > band[3]]
        assert not outside, f"outside the macro page's band {band}: {outside}"

    def the_media_menu_shows_eight_rows_as_wide_as_its_button(self):
        """The menu always scrolls: its picture and its scroll bar together are as wide as the button."""
        left, _, right, _ = self.buttons["BUTTON_MEDIAMENU"]
        width = right - left - SCROLL_BAR_REACH
        for name in MENU_PICTURES:
            size = picture_size(self.skins / name)
            assert size == (width, MENU_ROWS * MENU_ROW_HEIGHT), \
                f"{name} is {size}, not {width}x{MENU_ROWS * MENU_ROW_HEIGHT}"

    def every_caption_fits_in_all_seven_languages(self):
        """Captions, titles and the media menu's rows in the string file's font: no ellipsis anywhere."""
        too_long = []
        for path in [self.dist / "Strings.xml"] + sorted((self.skins / "Languages").glob("*/Strings.xml")):
            strings = read_document(path)
            face = strings.get("GLOBAL", {}).get("FONT") or "Arial"
            language = path.parent.name
            for button, (texts, height) in CAPTIONS.items():
                left, _, right, _ = self.buttons[button]
                for section, key in texts:
                    caption = strings.get(section, {}).get(key, "")
                    if fontmetrics.text_width(caption, face, height) > right - left:
                        too_long.append(f"{language}: {button} {caption!r}")
            menu_room = picture_size(self.skins / MENU_PICTURES[0])[0] - MENU_TEXT_INDENT
            for key in MEDIA_FUNCTIONS:
                caption = strings.get("FUNC_STRING", {}).get(key, "")
                if fontmetrics.text_width(caption, face, 14) > menu_room:
                    too_long.append(f"{language}: media menu row {caption!r}")
        assert not too_long, "captions cut with an ellipsis: " + "; ".join(too_long)


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    return run_checks(KeyAssignSkinChecks(sys.argv[1]))


if __name__ == "__main__":
    sys.exit(main())
