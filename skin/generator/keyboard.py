"""The keyboard as the settings page draws it: which physical key every key index is, and where it sits.

Key index i (0..110) is the i-th key assignment of a profile and the key button
"BUTTON_<i+1>" of KeyboardButtons.xml. The keyboard wires it at a matrix
position (row, column); the factory key map says which keyboard usage that
position produces, and so which key it is. Both tables are copies of
keyboard/keyboard_layout.cpp (the skin tests compare them).

The board drawn is a full-size board (function row, navigation block, numeric
keypad) with an ISO-shaped Enter in both layouts, because one Enter shape
(Skins/EnterMask.bmp) serves both. Besides the keys of a plain full-size board
the keyboard has:
  * the Non-US \\ key (usage 0x64) between the left Shift and Z, as on ISO
    boards, and the International1 key (0x87, JIS "Ro") between / and the
    right Shift, as on JIS boards; the left Shift is 1.25 units, the right
    Shift 1.75 units;
  * a keypad comma (0x85) below the keypad +, which is one unit tall here, as
    on keypads that carry a comma key;
  * key 110 (matrix 0/0) and key 109 (matrix 4/16): programmable keys with
    no factory function, drawn above the keypad next to the function row;
  * key 108 (matrix 1/14, no usage) is the board's lighting key, above the
    keypad; the page never offers it (it is always hidden there), so the
    pictures draw it as part of the board, with a sun on it;
  * the left Windows key (92) and the Fn key (96) are also never offered by
    the page; the pictures draw them as part of the board too.
The one key place left of the Enter's lower half (home row) holds the
backslash key (0x31) in the standard layout, as on US boards with an ISO
Enter, and the Non-US # key (0x32) in the UK layout; the other one of the two
sits above the keypad, left of the programmable keys. So the two layouts have
the same shape and differ only in which key index owns those two places.
"""

from dataclasses import dataclass

from .geometry import Rect

KEY_COUNT = 111
ROWS = 6
COLUMNS = 23

# Factory key map: keyboard usage produced by each matrix position, row by row.
DEFAULT_KEY_MAP = (
    0x00, 0x29, 0x00, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x00, 0x45,
    0x46, 0x47, 0x48, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x35, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x2D, 0x2E, 0x00, 0x2A,
    0x49, 0x4A, 0x4B, 0x53, 0x54, 0x55, 0x56,
    0x00, 0x2B, 0x14, 0x1A, 0x08, 0x15, 0x17, 0x1C, 0x18, 0x0C, 0x12, 0x13, 0x2F, 0x30, 0x00, 0x31,
    0x4C, 0x4D, 0x4E, 0x5F, 0x60, 0x61, 0x57,
    0x00, 0x39, 0x04, 0x16, 0x07, 0x09, 0x0A, 0x0B, 0x0D, 0x0E, 0x0F, 0x33, 0x34, 0x32, 0x00, 0x28,
    0x00, 0x00, 0x00, 0x5C, 0x5D, 0x5E, 0x85,
    0x00, 0xE1, 0x64, 0x1D, 0x1B, 0x06, 0x19, 0x05, 0x11, 0x10, 0x36, 0x37, 0x38, 0x87, 0x00, 0xE5,
    0x00, 0x52, 0x00, 0x59, 0x5A, 0x5B, 0x58,
    0x00, 0xE0, 0xE3, 0xE2, 0x00, 0x00, 0x2C, 0x00, 0x00, 0xE6, 0xAC, 0x65, 0x00, 0xE4, 0x00, 0x00,
    0x50, 0x51, 0x4F, 0x62, 0x00, 0x63, 0x00,
)

# Matrix position (row, column) of each key index.
KEY_MATRIX_POSITION = (
    (0, 1), (0, 3), (0, 4), (0, 5), (0, 6), (0, 7), (0, 8), (0, 9), (0, 10), (0, 11), (0, 12), (0, 13),
    (0, 15), (0, 16), (0, 17), (0, 18),
    (1, 1), (1, 2), (1, 3), (1, 4), (1, 5), (1, 6), (1, 7), (1, 8), (1, 9), (1, 10), (1, 11), (1, 12),
    (1, 13), (1, 15), (1, 16), (1, 17), (1, 18), (1, 19), (1, 20), (1, 21), (1, 22),
    (2, 1), (2, 2), (2, 3), (2, 4), (2, 5), (2, 6), (2, 7), (2, 8), (2, 9), (2, 10), (2, 11), (2, 12),
    (2, 13), (2, 15), (2, 16), (2, 17), (2, 18), (2, 19), (2, 20), (2, 21), (2, 22),
    (3, 1), (3, 2), (3, 3), (3, 4), (3, 5), (3, 6), (3, 7), (3, 8), (3, 9), (3, 10), (3, 11), (3, 12),
    (3, 15), (3, 19), (3, 20), (3, 21),
    (4, 1), (4, 3), (4, 4), (4, 5), (4, 6), (4, 7), (4, 8), (4, 9), (4, 10), (4, 11), (4, 12), (4, 15),
    (4, 17), (4, 19), (4, 20), (4, 21), (4, 22),
    (5, 1), (5, 2), (5, 3), (5, 6), (5, 9), (5, 10), (5, 11), (5, 13), (5, 16), (5, 17), (5, 18), (5, 19),
    (5, 21),
    (3, 13), (4, 2), (4, 13), (3, 22), (1, 14), (4, 16), (0, 0),
)

# Keys the page never shows as buttons (left Windows key, Fn, lighting key).
HIDDEN_KEYS = frozenset({92, 96, 108})
# The Enter key: shaped by EnterMask.bmp.
ENTER_KEY = 70

# What each key is called in the layout rows below, by the usage it produces.
USAGE_NAMES = {
    0x29: "Esc", **{0x3A + n: f"F{n + 1}" for n in range(12)}, 0x46: "PrintScreen", 0x47: "ScrollLock",
    0x48: "Pause",
    0x35: "Grave", **{0x1E + n: str((n + 1) % 10) for n in range(10)}, 0x2D: "Minus", 0x2E: "Equal",
    0x2A: "Backspace", 0x49: "Insert", 0x4A: "Home", 0x4B: "PageUp",
    0x53: "NumLock", 0x54: "KpDivide", 0x55: "KpMultiply", 0x56: "KpMinus",
    0x2B: "Tab", **{0x04 + n: chr(ord("A") + n) for n in range(26)}, 0x2F: "LeftBracket", 0x30: "RightBracket",
    0x31: "Backslash", 0x4C: "Delete", 0x4D: "End", 0x4E: "PageDown",
    0x5F: "Kp7", 0x60: "Kp8", 0x61: "Kp9", 0x57: "KpPlus",
    0x39: "CapsLock", 0x33: "Semicolon", 0x34: "Quote", 0x32: "NonUsHash", 0x28: "Enter",
    0x5C: "Kp4", 0x5D: "Kp5", 0x5E: "Kp6", 0x85: "KpComma",
    0xE1: "LeftShift", 0x64: "NonUsBackslash", 0x36: "Comma", 0x37: "Period", 0x38: "Slash", 0x87: "Ro",
    0xE5: "RightShift", 0x52: "Up", 0x59: "Kp1", 0x5A: "Kp2", 0x5B: "Kp3", 0x58: "KpEnter",
    0xE0: "LeftCtrl", 0xE3: "LeftWin", 0xE2: "LeftAlt", 0x2C: "Space", 0xE6: "RightAlt", 0xAC: "Fn",
    0x65: "Menu", 0xE4: "RightCtrl", 0x50: "Left", 0x51: "Down", 0x4F: "Right", 0x62: "Kp0", 0x63: "KpPeriod",
}
# Keys whose matrix position produces no usage.
UNNAMED_KEYS = {108: "LightKey", 109: "ExtraKey1", 110: "ExtraKey2"}

# The layouts, in key units (one unit = one key pitch), as blocks of keys
# laid left to right from a start point (x, y). A word is a key name with an
# optional size "name:w" or "name:wxh"; "_:w" is a gap. The function row is
# row y = 0, the other rows follow half a unit lower (1.5, 2.5, ...). The main
# block is 15 units wide, the navigation block starts at 15.25 and the keypad
# at 18.5, so the keys span 22.5 by 6.5 units.
_COMMON_BLOCKS = (
    (0, 0, "Esc _:1 F1 F2 F3 F4 _:0.5 F5 F6 F7 F8 _:0.5 F9 F10 F11 F12"),
    (15.25, 0, "PrintScreen ScrollLock Pause"),
    (0, 1.5, "Grave 1 2 3 4 5 6 7 8 9 0 Minus Equal Backspace:2"),
    (0, 2.5, "Tab:1.5 Q W E R T Y U I O P LeftBracket RightBracket Enter:1.5x2"),
    (0, 3.5, "CapsLock:1.75 A S D F G H J K L Semicolon Quote {home_row_slot}"),
    (0, 4.5, "LeftShift:1.25 NonUsBackslash Z X C V B N M Comma Period Slash Ro RightShift:1.75"),
    (0, 5.5, "LeftCtrl:1.25 LeftWin:1.25 LeftAlt:1.25 Space:6.25 RightAlt:1.25 Fn:1.25 Menu:1.25 RightCtrl:1.25"),
    (15.25, 1.5, "Insert Home PageUp"),
    (15.25, 2.5, "Delete End PageDown"),
    (16.25, 4.5, "Up"),
    (15.25, 5.5, "Left Down Right"),
    (18.5, 0, "{extra_slot} ExtraKey1 ExtraKey2 LightKey"),
    (18.5, 1.5, "NumLock KpDivide KpMultiply KpMinus"),
    (18.5, 2.5, "Kp7 Kp8 Kp9 KpPlus"),
    (18.5, 3.5, "Kp4 Kp5 Kp6 KpComma"),
    (18.5, 4.5, "Kp1 Kp2 Kp3 KpEnter:1x2"),
    (18.5, 5.5, "Kp0:2 KpPeriod"),
)
LAYOUTS = {
    "standard": {"home_row_slot": "Backslash", "extra_slot": "NonUsHash"},
    "uk": {"home_row_slot": "NonUsHash", "extra_slot": "Backslash"},
}
KEYS_WIDE = 22.5
KEYS_HIGH = 6.5

# The ISO Enter: its upper part spans the whole width of its place, its lower
# part (second row) leaves this much free on the left.
ENTER_NOTCH_UNITS = 0.25


@dataclass(frozen=True)
class KeyPlace:
    index: int
    name: str
    rect: Rect  # the key button's rectangle in page pixels

    @property
    def hidden(self):
        return self.index in HIDDEN_KEYS


def key_usage(index):
    row, column = KEY_MATRIX_POSITION[index]
    return DEFAULT_KEY_MAP[row * COLUMNS + column]


def key_name(index):
    return UNNAMED_KEYS.get(index) or USAGE_NAMES[key_usage(index)]


def key_index_by_name():
    names = {key_name(index): index for index in range(KEY_COUNT)}
    if len(names) != KEY_COUNT:
        raise ValueError("two keys share a name")
    return names


class BoardGeometry:
    """Pixel places of the keys: unit pitch, the keys' origin and the gap between key caps."""

    def __init__(self, layout_section):
        self.unit = layout_section["unit"]
        self.origin = tuple(layout_section["origin"])
        self.gap = layout_section["gap"]

    def pixels(self, units):
        value = units * self.unit
        if value != int(value):
            raise ValueError(f"{units} units is not a whole number of pixels")
        return int(value)

    def slot_rect(self, x, y, width, height):
        left = self.origin[0] + self.pixels(x)
        top = self.origin[1] + self.pixels(y)
        return Rect(left, top, left + self.pixels(width), top + self.pixels(height))

    def key_rect(self, x, y, width, height):
        half = self.gap // 2
        return self.slot_rect(x, y, width, height).inset(half)

    @property
    def keys_area(self):
        return self.slot_rect(0, 0, KEYS_WIDE, KEYS_HIGH)

    def enter_notch(self):
        """Width and height (pixels) of the free corner at the lower left of the Enter's rectangle."""
        return self.pixels(ENTER_NOTCH_UNITS), self.pixels(1) - self.gap


def _parse_word(word):
    name, _, size = word.partition(":")
    if not size:
        return name, 1.0, 1.0
    width, _, height = size.partition("x")
    return name, float(width), float(height or 1)


def layout_keys(layout, board):
    """Every key of a layout ("standard" or "uk") as a KeyPlace, by key index."""
    slots = LAYOUTS[layout]
    indexes = key_index_by_name()
    places = {}
    for x, y, words in _COMMON_BLOCKS:
        for word in words.format(**slots).split():
            name, width, height = _parse_word(word)
            if name != "_":
                index = indexes[name]
                if index in places:
                    raise ValueError(f"{layout} layout: {name} is placed twice")
                places[index] = KeyPlace(index, name, board.key_rect(x, y, width, height))
            x += width
    missing = sorted(set(range(KEY_COUNT)) - set(places))
    if missing:
        raise ValueError(f"{layout} layout: keys {missing} have no place")
    return [places[index] for index in range(KEY_COUNT)]


def enter_contains(rect, notch, x, y):
    """Whether pixel (x, y) of the page belongs to the ISO Enter whose rectangle is rect."""
    if not (rect.left <= x < rect.right and rect.top <= y < rect.bottom):
        return False
    notch_width, upper_height = notch
    return y < rect.top + upper_height or x >= rect.left + notch_width
