#!/usr/bin/env python3
"""Checks the string sources of the seven languages (skin/strings/*.xml).

    test_string_files.py [STRINGS_DIR]

STRINGS_DIR defaults to the strings folder beside this script's folder.
Every file must carry every text the programs look up, under the same
sections and keys as the others, as plain UTF-8 XML the generator can turn
into the UTF-16 files the programs read. The last line is a summary,
"N passed, M failed".
"""

import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

sys.dont_write_bytecode = True  # keep the runner's byte-code cache out of the source tree
from check_runner import run_checks  # noqa: E402

LANGUAGE_FILES = {"en": 101, "ge": 102, "fr": 103, "jp": 104, "kr": 105, "cs": 106, "ct": 107}
DECLARATION = '<?xml version="1.0" encoding="utf-8"?>'
ROOT_NAME = "root"


def numbered(prefix, first, last):
    return [f"{prefix}{n}" for n in range(first, last + 1)]


# Every key the programs read, by section; a file must hold exactly these.
EXPECTED_KEYS = {
    "GLOBAL": ["LANG", "FONT", "SIZE"],
    "LOADING": ["BEACONET"],
    "MAIN": ["OK", "CANCEL", "APPLY", "MACRO", "LAUNCH", "DEFAULT", "RESETPROFILE", "EXPORT", "IMPORT",
             "PCMODE", "PROFILE", "LIGHTING", "SINGLEKEY", "MEDIAKEY"],
    "TOOLTIP": ["BUTTON_SETTING", "BUTTON_MIN", "BUTTON_CLOSE", "BUTTON_OK", "BUTTON_APPLY", "BUTTON_CANCEL",
                *numbered("BUTTON_PROFILE_", 0, 3), "BUTTON_MACRO", "BUTTON_LAUNCH", "BUTTON_BACKLIGHT",
                "BUTTON_RESET", "BUTTON_EXPORT", "BUTTON_IMPORT"],
    "LANGUAGE": ["ENGLISH", "CHINESE", "GERMAN", "FRENCH", "JAPANESE", "KOREAN", "CHINESE_TRADITIONAL"],
    "WARN_STRING": ["WARNING", "YES", "NO", "OK", "SAVE_CHANGE", "DEL_MACRO", "DEL_SPECTRUM", "LAYER_RESET",
                    "MAXWARN", "RECORD_OUTOFRANGE", "DISABLE", "DEFAULT1", "WRITE_FAILED",
                    "REPLACE_MACRO", "MACRO_NAME_INVALID"],
    "WARN_DLG": ["BUTTON_OK", "BUTTON_CANCEL", "BUTTON_OK_2", "BUTTON_CANCEL_2", "BUTTON_OK_3", "TEXT_TITLE"],
    "SINGLE_KEY": ["TITLE"],
    "MEDIA_KEY": ["TITLE"],
    "LAUNCH_PROGRAM": ["TITLE"],
    "MACRO_STRING": ["MACRONAME", "RECORD", "STOP", "CLEAR", "UP", "DOWN", "TOP", "BOTTOM", "DELETE", "DELAYS",
                     "REPEAT", "DELAY_SETTING", "RECORD_DELAY", "DEFAULT_DELAY", "MS", "NO_DELAY", "INSERT_EVENT",
                     "KEY_STROKE", "MOUSE_BUTTON", "DELAY_TIME", "MOUSE_MOVEMENT", "X", "Y"],
    "FUNC_ADVANCE": ["DEFAULT", "DISABLE", "MACRO", "PROFILE_SWITCH", "LAUNCH_PROGRAM", "MOUSE_FUNC",
                     "KEYBOARD_FUNC", "MEDIA_FUNC", "WINDOWS_FUNC"],
    # The misspelled keys (BACKWRARD, VOLUMN_*) are the names the programs look up.
    "FUNC_STRING": [*numbered("MODE_SWITCH", 1, 3), "MODE_SWITCH_CYCLE", "MODE_SWITCH_UP", "MODE_SWITCH_DOWN",
                    *numbered("MODE_SWITCHEX", 1, 3), "LAUNCH_PROGRAM_FUNC", "MODE_SNIPER1",
                    *numbered("MODE_DPISWITCH", 1, 7), "LEFT_CLICK", "RIGHT_CLICK", "WHEEL_CLICK", "DOUBLE_CLICK",
                    "BACKWRARD", "SCROLL_UP", "SCROLL_DOWN", "MEDIAPLAYER", "VOLUMN_UP", "VOLUMN_DOWN", "MUTE",
                    "PLAY_PAUSE", "PREVIOUS_TRACK", "NEXT_TRACK", "STOP", "SINGLE_KEY", "WINDOWS_DESKTOP",
                    "WINDOWS_CALCULATOR", "WINDOWS_ZOOM_IN", "WINDOWS_ZOOM_OUT", "WINDOWS_MYCOMPUTER",
                    "WINDOWS_MAIL", "WINDOWS_WEBHOME", "FORWARD", "MACRO"],
    "KEY_LABEL": ["OFF"], "KEY_LIST": ["BUTTON_KEYLIST"], "KEY_ASSIGN": ["RESET"],
    "LIGHT_STRING": [*numbered("LIGHT_EFFECT_", 1, 20), "BRIGHTNESS", "SPEED", "COLOR", "APPLY", "CANCEL",
                     "Assign", "Delete", "SINGLEKEY", "ALLKEY"],
    "KEYBOARD": numbered("BUTTON_", 1, 111),
    "TRAY": ["OPEN", "CURRENT_PROFILE", "EXIT", "CONNECTED", "DISCONNECTED"],
}

# Empty on purpose: the standard keyboard layout, and the three keys that
# have no key code (they send nothing, so they carry no caption).
MAY_BE_EMPTY = {("GLOBAL", "LANG"), ("KEYBOARD", "BUTTON_109"), ("KEYBOARD", "BUTTON_110"),
                ("KEYBOARD", "BUTTON_111")}

# The settings menu names each language in its own script, in every file.
LANGUAGE_NAMES = {"ENGLISH": "English", "CHINESE": "简体中文", "GERMAN": "Deutsch", "FRENCH": "Français",
                  "JAPANESE": "日本語", "KOREAN": "한국어", "CHINESE_TRADITIONAL": "繁體中文"}

# The page joins MAIN/PROFILE and the position number directly ("Profile 1"):
# these languages put a space between them, the others write them together.
SPACE_BEFORE_PROFILE_NUMBER = {"en", "ge", "fr", "kr"}

# Texts a program follows directly with a number or a name: they may end with
# the one space the language puts before it.
LEAD_IN_TEXTS = {("MAIN", "PROFILE"), ("TRAY", "CURRENT_PROFILE")}


def read_string_file(path):
    """The file as {section: {key: text}}, after checking its shape."""
    data = path.read_bytes()
    text = data.decode("utf-8")  # raises on anything that is not UTF-8
    assert text.startswith(DECLARATION), f"{path.name}: first line is {text.splitlines()[0]!r}"
    root = ElementTree.fromstring(data)
    assert root.tag == ROOT_NAME, f"{path.name}: root element is <{root.tag}>"
    sections = {}
    for section in root:
        assert not section.attrib and not (section.text or "").strip(), f"{path.name}: <{section.tag}> is not a plain section"
        assert section.tag not in sections, f"{path.name}: section <{section.tag}> appears twice"
        keys = sections[section.tag] = {}
        for key in section:
            assert not key.attrib and len(key) == 0, f"{path.name}: <{section.tag}>/<{key.tag}> is not plain text"
            assert key.tag not in keys, f"{path.name}: <{section.tag}>/<{key.tag}> appears twice"
            keys[key.tag] = key.text or ""
    return sections


class StringFileChecks:
    def __init__(self, folder):
        self.folder = Path(folder)
        self._cache = None

    def _files(self):
        if self._cache is None:
            self._cache = {language: read_string_file(self.folder / f"{language}.xml") for language in LANGUAGE_FILES}
        return self._cache

    def _texts(self):
        for language, sections in self._files().items():
            for section, keys in sections.items():
                for key, text in keys.items():
                    yield language, section, key, text

    def every_file_is_plain_utf8_xml(self):
        self._files()

    def every_file_holds_exactly_the_keys_the_programs_read(self):
        problems = []
        for language, sections in self._files().items():
            if list(sections) != list(EXPECTED_KEYS):
                problems.append(f"{language}: sections {list(sections)}")
            for section, expected in EXPECTED_KEYS.items():
                keys = sections.get(section, {})
                missing = [k for k in expected if k not in keys]
                extra = [k for k in keys if k not in expected]
                if missing or extra:
                    problems.append(f"{language}/{section}: missing {missing}, unexpected {extra}")
        assert not problems, "; ".join(problems)

    def no_text_is_empty_unless_meant_to_be(self):
        empty = [f"{language}/{section}/{key}" for language, section, key, text in self._texts()
                 if not text.strip() and (section, key) not in MAY_BE_EMPTY]
        assert not empty, f"empty texts: {empty}"

    def texts_are_one_line_without_stray_spaces(self):
        bad = []
        for language, section, key, text in self._texts():
            body = text[:-1] if (section, key) in LEAD_IN_TEXTS else text
            if "\n" in text or "\r" in text or body != body.strip() or "  " in text:
                bad.append(f"{language}/{section}/{key} {text!r}")
        assert not bad, f"line breaks or stray spaces: {bad}"

    def profile_caption_is_ready_for_its_number(self):
        bad = []
        for language, sections in self._files().items():
            caption = sections["MAIN"]["PROFILE"]
            wants_space = language in SPACE_BEFORE_PROFILE_NUMBER
            if caption.endswith(" ") != wants_space or not caption.strip():
                bad.append(f"{language} {caption!r}")
        assert not bad, f"PROFILE must end with one space in {sorted(SPACE_BEFORE_PROFILE_NUMBER)} only: {bad}"

    def every_file_names_the_languages_alike(self):
        bad = [language for language, sections in self._files().items() if sections["LANGUAGE"] != LANGUAGE_NAMES]
        assert not bad, f"LANGUAGE differs from {LANGUAGE_NAMES} in {bad}"

    def fonts_are_set_and_the_standard_layout_is_used(self):
        bad = []
        for language, sections in self._files().items():
            settings = sections["GLOBAL"]
            if settings["LANG"] or not settings["FONT"] or not settings["SIZE"].isdigit():
                bad.append(f"{language} {settings}")
        assert not bad, f"GLOBAL needs an empty LANG, a FONT and a numeric SIZE: {bad}"

    def ampersands_show_as_written(self):
        # A button reads a single & as a mnemonic sign: key captions double it,
        # and no other text has one.
        bad = []
        for language, section, key, text in self._texts():
            doubled = text.replace("&&", "")
            if ("&" in doubled) if section == "KEYBOARD" else ("&" in text):
                bad.append(f"{language}/{section}/{key} {text!r}")
        assert not bad, f"single or unexpected &: {bad}"


def main():
    if len(sys.argv) > 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = sys.argv[1] if len(sys.argv) == 2 else Path(__file__).resolve().parent.parent / "strings"
    return run_checks(StringFileChecks(folder))


if __name__ == "__main__":
    sys.exit(main())
