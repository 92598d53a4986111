"""The key table (table.xml): the display name of each virtual key, KEYTABLE / CODE_xx.

The settings library names a key from this table alone for the modifiers and
locks, Space to Help, the Windows and menu keys, the keypad and F1 to F24,
the left and right modifiers and the browser and media keys; for any other key
the user's keyboard layout gives the character it types, and the table's name
serves keys that type none (Backspace, Enter, Escape, the international keys,
the keyboard's own codes). Names are English: the table is one file for every
language.
"""

from .xml_files import write_document

FILE_NAME = "table.xml"
SECTION = "KEYTABLE"

# Virtual-key ranges the settings library names from this table alone.
TABLE_ONLY_RANGES = ((16, 20), (32, 47), (91, 93), (96, 123), (160, 183))


def _names():
    names = {
        1: "Left Button", 2: "Right Button", 3: "Break", 4: "Middle Button", 5: "X Button 1", 6: "X Button 2",
        8: "Backspace", 9: "Tab", 12: "Clear", 13: "Enter",
        16: "Shift", 17: "Ctrl", 18: "Alt", 19: "Pause", 20: "Caps Lock",
        21: "Kana", 25: "Kanji", 27: "Esc", 28: "Convert", 29: "No Convert",
        32: "Space", 33: "Page Up", 34: "Page Down", 35: "End", 36: "Home",
        37: "Left", 38: "Up", 39: "Right", 40: "Down",
        41: "Select", 42: "Print", 43: "Execute", 44: "Print Screen", 45: "Insert", 46: "Delete", 47: "Help",
        60: "Yen",
        91: "Left Win", 92: "Right Win", 93: "Menu", 95: "Sleep",
        106: "Num *", 107: "Num +", 108: "Num Enter", 109: "Num -", 110: "Num .", 111: "Num /",
        136: "Katakana/Hiragana", 144: "Num Lock", 145: "Scroll Lock", 151: "Henkan", 152: "Muhenkan",
        160: "Left Shift", 161: "Right Shift", 162: "Left Ctrl", 163: "Right Ctrl", 164: "Left Alt",
        165: "Right Alt",
        166: "Browser Back", 167: "Browser Forward", 168: "Browser Refresh", 169: "Browser Stop",
        170: "Browser Search", 171: "Browser Favorites", 172: "Browser Home",
        173: "Mute", 174: "Volume Down", 175: "Volume Up", 176: "Next Track", 177: "Previous Track",
        178: "Stop", 179: "Play/Pause", 180: "Mail", 181: "Media Select", 182: "App 1", 183: "App 2",
        # The keyboard's own codes, by the virtual keys the usage table gives them.
        228: "Calculator", 229: "This PC",
        234: "Volume Up", 235: "Mute", 236: "Previous Track", 237: "Next Track", 238: "Play/Pause", 239: "Stop",
        249: "Browser Home",
        # International keys.
        233: "Hanja", 240: "Eisu", 243: "Hankaku/Zenkaku", 244: "Non-US #", 245: "Non-US ;", 246: "Non-US \\",
        247: "Ro", 248: "Num ,", 255: "Hangul",
    }
    names.update({vk: f"Num {vk - 96}" for vk in range(96, 106)})
    names.update({vk: f"F{vk - 111}" for vk in range(112, 136)})
    # Codes of the keyboard whose function has no name of its own.
    for vk, usage in ((224, 0xB4), (225, 0xB5), (226, 0xB6), (227, 0xB7), (232, 0xA4), (250, 0xFA),
                      (203, 0xBE), (204, 0xC0), (205, 0xBF), (206, 0xC3), (207, 0xC4)):
        names[vk] = f"Code {usage:02X}"
    return dict(sorted(names.items()))


NAMES = _names()


def document():
    """{section: {key: name}}: CODE_ and the virtual key in lower-case hex, two digits at least."""
    return {SECTION: {f"CODE_{vk:02x}": name for vk, name in NAMES.items()}}


def write_table(target):
    return write_document(target, document())
