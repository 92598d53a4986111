#!/usr/bin/env python3
"""End-to-end checks of the key assignment window under Wine: a click on a
key of the settings page opens it; real key presses (which the input hook
sees only when X delivers them to a Wine window, so the window is made
active first), real clicks at the skin's rectangles, the platform's Open
dialog; then Apply, and the virtual keyboard's key map. One check per run:

    key_assign_e2e.py --dist DIR --helpers DIR [--screenshots DIR] CHECK

Needs WINEPREFIX and DISPLAY (tools/wine-env.sh's korvex_wine_up).
"""

import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing lands in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
from check_runner import Checks, expect, run_check  # noqa: E402
from service_harness import KEY_MATRIX_POSITION, Timeout, wait_until, windows_path  # noqa: E402
from suite_e2e import key_function, remap, setting, start_suite, wait_download  # noqa: E402
from suite_harness import (  # noqa: E402
    LANGUAGE_CODES, MAIN_WINDOW, MENU_ROW_HEIGHT, WARNING_WINDOW, SuiteSession, parse_skin_rect)

check = Checks()

DIALOG = "Korvex_SingleKey_Dlg"
SECTION = "KEY_ASSIGNMENT"
# Where the window opens, from the page's corner.
OFFSET_ON_PAGE = (270, 39)
MEDIA_MENU_ROWS = 8
MEDIA_MENU_ITEMS = 12
# The menu's scroll bar: its right edge lies this far right of the picture's
# right edge (the strip of the menu window), it is 13 pixels wide and its
# arrows are 13 pixels high.
MENU_STRIP = 18
MENU_SCROLL_BAR_INSET = 12
SCROLL_ARROW = 13

# Keys of the check (page index: matrix position in KEY_MATRIX_POSITION).
KEY_ESC, KEY_F1, KEY_15, KEY_16, KEY_17 = 0, 1, 15, 16, 17
USAGE_B, USAGE_Z, USAGE_1 = 0x05, 0x1D, 0x1E
# The keyboard's code for the media menu's last function (browser forward),
# and the code of a key that reports its presses to the host (a launch key).
CODE_FORWARD, CODE_REPORTS_PRESS = 0xD4, 0xFE


class KeyAssignSession(SuiteSession):
    def dialog_rect(self):
        rect = self.window_rect(DIALOG)
        return rect[:4] if rect and rect[4] else None

    def open_key(self, index):
        """Clicks a key of the page and waits until the window is painted over
        the keyboard; returns its screen rectangle."""
        self.click_key(index)
        wait_until(self.dialog_rect, 15, "the key assignment window")
        rect = self.dialog_rect()
        x, y = self.origin()
        expect(rect[:2] == (x + OFFSET_ON_PAGE[0], y + OFFSET_ON_PAGE[1]),
               f"the window opens at the page's corner + {OFFSET_ON_PAGE}, not at {rect[:2]}")
        self.wait_dialog_look(rect, "BUTTON_OK", "normal")
        return rect

    def dialog_picture(self, state):
        return self.dist / "Skins" / self.skins[SECTION][{"normal": "MAIN_NORMAL", "over": "MAIN_OVER",
                                                          "down": "MAIN_DOWN", "base": "MAIN_BASE"}[state]]

    def control_rect(self, key):
        left, top, right, bottom, _ = parse_skin_rect(self.buttons[SECTION][key])
        x, y = self.dialog_rect()[:2]
        return left + x, top + y, right + x, bottom + y

    def wait_dialog_look(self, dialog, key, state, what=None):
        left, top, right, bottom, _ = parse_skin_rect(self.buttons[SECTION][key])
        x, y = dialog[:2]
        self.wait_picture((left + x, top + y, right + x, bottom + y), self.dialog_picture(state),
                          (left, top, right, bottom), what or f"{key}'s {state} look in the window")

    def click_control(self, key):
        self.click_rect(self.control_rect(key))

    def activate(self):
        """A click on the window's own surface (the header, where no control
        is) makes it the active window, so the keys X delivers reach Wine."""
        left, top, _, _ = self.dialog_rect()
        self.click_at(left + 700, top + 54)
        wait_until(lambda: self.focused_window_name() == DIALOG, 10, "X to give the window the keyboard focus")

    def focused_window_name(self):
        result = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"], env=self.env, capture_output=True,
                                text=True)
        return result.stdout.strip()

    def close_with(self, key):
        self.click_control(key)
        wait_until(lambda: not self.dialog_rect(), 15, "the key assignment window to close")

    def media_menu(self):
        """(left, top) of the media menu, once it shows under the media button."""
        left, _, _, bottom = self.control_rect("BUTTON_MEDIAMENU")
        wait_until(lambda: self.top_window_at(left + 5, bottom + 5) != self.top_window_at(left + 5, bottom - 5),
                   10, "the media menu")
        return left, bottom

    def key_list(self):
        """(left, top) of the key list, once it shows under its button."""
        left, _, _, _ = self.control_rect("BUTTON_CKEY")
        _, _, _, bottom = self.control_rect("BUTTON_KEYLIST")
        wait_until(lambda: self.top_window_at(left + 5, bottom + 5) != self.top_window_at(left + 5, bottom - 5),
                   10, "the key list")
        return left, bottom

    def menu_width(self):
        left, _, right, _ = self.control_rect("BUTTON_MEDIAMENU")
        return right - left

    def scroll_menu_down(self, menu, times):
        """Clicks the menu's scroll bar's lower arrow."""
        left, top = menu
        x = left + self.menu_width() - MENU_SCROLL_BAR_INSET + 6
        y = top + MEDIA_MENU_ROWS * MENU_ROW_HEIGHT - SCROLL_ARROW // 2 - 1
        for _ in range(times):
            self.click_at(x, y)  # moves away after each click, so no two make a double click

    def menu_row_point(self, menu, row):
        left, top = menu
        return left + 80, top + row * MENU_ROW_HEIGHT + MENU_ROW_HEIGHT // 2

    def choose_program(self, program):
        self.click_control("BUTTON_MEDIAMENU")
        self.answer_file_dialog("Open", windows_path(program))


def keymap(session):
    return session.keyboard()["keymap"]


def starts(program):
    runs = Path(str(program) + ".runs")
    return len(runs.read_text().splitlines()) if runs.exists() else 0


@check
def assign_keys_through_the_window(session):
    program = session.copy_helper("KorvexLaunchMarker", session.work / "apps", "Marker.exe")
    start_suite(session)
    remap(session.profile(1), KEY_16, USAGE_1).save()
    session.start_main()
    before = keymap(session)

    # Esc: the key pressed on the keyboard.
    session.open_key(KEY_ESC)
    session.activate()
    session.press("b")
    session.close_with("BUTTON_OK")
    session.wait_look(session.key_rect(KEY_ESC), "assigned", "the page to mark Esc as assigned")

    # F1: the media menu's last item, reached through its scroll bar.
    session.open_key(KEY_F1)
    session.click_control("BUTTON_MEDIA")
    session.click_control("BUTTON_MEDIAMENU")
    menu = session.media_menu()
    session.scroll_menu_down(menu, MEDIA_MENU_ITEMS - MEDIA_MENU_ROWS)
    session.click_at(*session.menu_row_point(menu, MEDIA_MENU_ROWS - 1))
    session.close_with("BUTTON_OK")

    # Key 15: a program chosen in the Open dialog.
    session.open_key(KEY_15)
    session.click_control("BUTTON_LAUNCH")
    session.choose_program(program)
    session.close_with("BUTTON_OK")

    # Key 16, remapped in the file: reset.
    session.wait_look(session.key_rect(KEY_16), "assigned", "key 16's mark from the file's remap")
    session.open_key(KEY_16)
    session.click_control("BUTTON_RESET")
    session.close_with("BUTTON_OK")
    session.wait_look(session.key_rect(KEY_16), "normal", "the page to show key 16 as its own again")

    # Key 17: keys pressed (Escape and Enter among them, which never close
    # the window), then Cancel.
    session.open_key(KEY_17)
    session.activate()
    field = session.control_rect("BUTTON_CKEY")
    for keys in (("Escape", "Return"), ("c",)):
        shown = session.screen_bytes(field)
        session.press(*keys)
        wait_until(lambda: session.screen_bytes(field) != shown, 10, f"the window to show the key of {keys}")
    # The window handles input in order: the captured C shows only after
    # Escape and Enter reached it.
    expect(session.dialog_rect(), "Escape and Enter left the window open")
    session.close_with("BUTTON_CANCEL")

    session.click("BUTTON_APPLY")
    wait_download(session)
    after = keymap(session)
    # Key 16 keeps its own code (the file's remap was reset) and key 17 too
    # (cancelled); only the three assigned keys change.
    expected = dict(enumerate(before))
    expected.update({KEY_MATRIX_POSITION[KEY_ESC]: USAGE_B, KEY_MATRIX_POSITION[KEY_F1]: CODE_FORWARD,
                     KEY_MATRIX_POSITION[KEY_15]: CODE_REPORTS_PRESS})
    changed = {p: (before[p], after[p]) for p in range(len(after)) if after[p] != expected.get(p)}
    expect(not changed, f"key map positions differ from the changes made (position: before, after): {changed}")

    # The launch key starts the program.
    before_runs = starts(program)
    for attempt in range(1, 4):
        session.vkb("press", KEY_MATRIX_POSITION[KEY_15])
        try:
            wait_until(lambda: starts(program) > before_runs, 10, "the launch key's program to start")
            break
        except Timeout:
            if attempt == 3:
                raise
            print(f"retrying the launch key: press {attempt} started nothing within 10 s", flush=True)


@check
def a_profile_switch_waits_for_the_window(session):
    start_suite(session)
    session.start_main()
    profile_2_file = session.profile_path(2).read_bytes()
    profile_2 = session.page_rect("MAIN", "BUTTON_PROFILE_2")

    session.open_key(KEY_ESC)
    session.vkb("profile", 2)
    wait_until(lambda: setting(session, "Profile") == "2", 10, "the service to store position 2")
    session.activate()
    field = session.control_rect("BUTTON_CKEY")
    shown = session.screen_bytes(field)
    session.press("b")
    # The switch reached the page before the key did (the service posts it
    # right after storing the position): the page holds it while the window
    # is open.
    wait_until(lambda: session.screen_bytes(field) != shown, 10, "the window to show the key pressed")
    expect(not session.window_rect(WARNING_WINDOW), "the page asks nothing while the window is open")
    session.wait_look(session.page_rect("MAIN", "BUTTON_PROFILE_1"), "down",
                      "profile 1 to stay selected while the window is open")
    session.close_with("BUTTON_OK")
    # The page follows the keyboard only now, and asks about the edit first:
    # saved, it lands in profile 1, the profile the window was opened for.
    session.warning()
    session.click_warning("BUTTON_OK")
    session.wait_look(profile_2, "down", "profile 2 to be selected on the page", 15)
    wait_until(lambda: key_function(session.profile_path(1), KEY_ESC) == 86, 10,
               "profile 1's Esc to hold the captured key")
    expect(session.profile_path(2).read_bytes() == profile_2_file, "profile 2's file is untouched")


@check
def a_key_from_the_key_list(session):
    start_suite(session)
    session.start_main()
    session.open_key(KEY_ESC)
    session.activate()
    session.click_control("BUTTON_KEYLIST")
    menu = session.key_list()
    rows = (menu[0], menu[1], menu[0] + session.menu_width(), menu[1] + MEDIA_MENU_ROWS * MENU_ROW_HEIGHT)
    first = session.screen_bytes(rows)
    session.press("z")  # jumps to the first name starting with Z: the letter itself
    wait_until(lambda: session.screen_bytes(rows) != first, 10, "the list to scroll to Z")
    session.click_at(*session.menu_row_point(menu, 0))
    session.close_with("BUTTON_OK")
    session.click("BUTTON_APPLY")
    wait_download(session)
    expect(keymap(session)[KEY_MATRIX_POSITION[KEY_ESC]] == USAGE_Z, "Esc sends Z, chosen from the key list")


def dialog_screenshots(session, language, program):
    """Each page of the window, the key list and the media menu scrolled to its end."""
    shot = f"key_assign_{{}}_{language.lower()}"
    dialog = session.open_key(KEY_ESC)
    session.activate()
    session.press("bracketleft")
    session.wait_dialog_look(dialog, "BUTTON_SINGLEKEY", "down", "the single-key tab")
    session.screenshot(shot.format("single_key"), dialog)
    session.screenshot(shot.format("on_the_page"), session.window_rect(MAIN_WINDOW)[:4])
    session.click_control("BUTTON_KEYLIST")
    session.key_list()
    session.press("n")
    session.screenshot(shot.format("key_list"), dialog)
    session.activate()  # a click on the window closes the list
    session.click_control("BUTTON_MEDIA")
    session.click_control("BUTTON_MEDIAMENU")
    menu = session.media_menu()
    session.scroll_menu_down(menu, MEDIA_MENU_ITEMS - MEDIA_MENU_ROWS)
    session.move_to(*session.menu_row_point(menu, 3))
    session.screenshot(shot.format("media_menu"), dialog)
    session.click_at(*session.menu_row_point(menu, MEDIA_MENU_ROWS - 1))
    session.screenshot(shot.format("media"), dialog)
    session.click_control("BUTTON_LAUNCH")
    session.choose_program(program)
    session.screenshot(shot.format("launch"), dialog)
    session.click_control("BUTTON_MACRO")
    session.wait_dialog_look(dialog, "BUTTON_MACRO", "down", "the macro tab")
    session.screenshot(shot.format("macro"), dialog)
    # The reset button has no caption: its tool tip says what it does.
    left, top, right, bottom = session.control_rect("BUTTON_RESET")
    below = (left, bottom, left + 360, bottom + 60)
    plain = session.screen_bytes(below)
    session.move_to((left + right) // 2, (top + bottom) // 2)
    wait_until(lambda: session.screen_bytes(below) != plain, 10, "the reset button's tool tip")
    session.screenshot(shot.format("reset_tool_tip"), (left - 10, top - 10, left + 360, bottom + 60))
    session.close_with("BUTTON_CANCEL")


@check
def the_window_in_three_languages(session):
    program = session.copy_helper("KorvexLaunchMarker", session.work / "apps", "Marker.exe")
    start_suite(session)
    session.start_main()
    dialog_screenshots(session, "ENGLISH", program)
    for language in ("GERMAN", "JAPANESE"):
        session.choose_from_menu(language)
        wait_until(lambda: setting(session, "Language") == str(LANGUAGE_CODES[language]), 10,
                   f"config.ini to store {language}")
        session.move_to(5, 5)
        session.wait_painted()
        dialog_screenshots(session, language, program)


def main():
    return run_check(__doc__, check, lambda args: KeyAssignSession(args.dist, args.helpers, args.screenshots))


if __name__ == "__main__":
    sys.exit(main())
