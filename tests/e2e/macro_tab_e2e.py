#!/usr/bin/env python3
"""End-to-end checks of the key assignment window's macro tab under Wine: the
macro editor inside the key window records real key presses (xdotool), OK
saves the macro and assigns it to the key, Apply downloads both; the window's
own buttons wait while recording. One check per run:

    macro_tab_e2e.py --dist DIR --helpers DIR [--screenshots DIR] CHECK

Needs WINEPREFIX and DISPLAY (tools/wine-env.sh's korvex_wine_up).
"""

import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing lands in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
from check_runner import Checks, expect, run_check  # noqa: E402
from key_assign_e2e import DIALOG, KEY_F1, KeyAssignSession, keymap  # noqa: E402
from macro_e2e import (  # noqa: E402
    ROW_HEIGHT, SAMPLE_EVENTS, USAGE_A, USAGE_B, double_click, macro_file, pressed, read_events, write_macro,
    xdotool)
from service_harness import KEY_MATRIX_POSITION, wait_until  # noqa: E402
from suite_e2e import setting, start_suite, wait_download  # noqa: E402
from suite_harness import LANGUAGE_CODES, parse_skin_rect  # noqa: E402

check = Checks()

MACRO = "MACRO"
BAND = "MACRO_PAGE"
# The key map's code of a key that plays a macro (its presses go to the host).
CODE_MACRO_KEY = 0xCD
# The key window's buttons that wait while the macro tab records.
# The editor's fixed label "mouse movement" (its rectangle in the editor) and
# its insert button: shown on the macro tab only.
MOUSE_MOVEMENT_LABEL = (860, 241, 1041, 259)
WINDOW_BUTTONS = ["BUTTON_SINGLEKEY", "BUTTON_MACRO", "BUTTON_MEDIA", "BUTTON_LAUNCH", "BUTTON_RESET", "BUTTON_OK",
                  "BUTTON_CANCEL"]


class MacroTabSession(KeyAssignSession):
    def macro_layout(self, key):
        return parse_skin_rect(self.buttons[MACRO][key])[:4]

    def macro_control(self, key):
        return self.macro_place(self.macro_layout(key))

    def macro_place(self, rect):
        """Where a rectangle of the editor's layout lies on the screen in the key
        window: the band MACRO_PAGE of the layout lies at the window's MACRO_PAGE."""
        left, top, right, bottom = rect
        band = self.macro_layout(BAND)
        area = self.control_rect(BAND)
        dx, dy = area[0] - band[0], area[1] - band[1]
        return left + dx, top + dy, right + dx, bottom + dy

    def click_macro(self, key):
        self.click_rect(self.macro_control(key))

    def open_macro_tab(self, key):
        dialog = self.open_key(key)
        self.click_control("BUTTON_MACRO")
        picture = self.dist / "Skins" / self.skins[MACRO]["MAIN_NORMAL"]
        self.wait_picture(self.macro_control("BUTTON_RECORD"), picture, self.macro_layout("BUTTON_RECORD"),
                          "the macro tab's record button")
        return dialog

    def window_buttons_enabled(self):
        """{key: enabled} of the key window's own buttons."""
        by_rect = {child.rect: child for child in self.children(DIALOG)}
        return {key: by_rect[self.control_rect(key)].enabled for key in WINDOW_BUTTONS}

    def wait_recording(self, recording):
        """WM_RECORDING_STATE reaches the page (its minimise button) and the
        key window's own buttons follow."""
        wait_until(lambda: self.button("BUTTON_MIN").enabled != recording, 10, "the page to follow the recording")
        wait_until(lambda: set(self.window_buttons_enabled().values()) == {not recording}, 10,
                   f"the key window's buttons {'disabled' if recording else 'enabled'}")


@check
def a_macro_recorded_in_the_tab_is_assigned_with_ok(session):
    start_suite(session)
    session.start_main()
    before = keymap(session)
    session.open_macro_tab(KEY_F1)
    session.activate()
    session.click_macro("BUTTON_RECORD")
    session.wait_recording(True)
    session.screenshot("key_assign_macro_tab_recording_english", session.dialog_rect())
    # A click on a tab while recording is no tab change: the tabs wait.
    session.click_control("BUTTON_SINGLEKEY")
    xdotool(session, "key", "a", "b")
    session.click_macro("BUTTON_RECORD")
    session.wait_recording(False)
    session.close_with("BUTTON_OK")
    wait_until(lambda: macro_file(session, "Macro 1").exists(), 10, "OK to save Macro 1")
    events = read_events(session, "Macro 1")
    keys = [(e[2], pressed(e)) for e in events if e[2] in (USAGE_A, USAGE_B)]
    expect(keys == [(USAGE_A, True), (USAGE_A, False), (USAGE_B, True), (USAGE_B, False)],
           f"A and B recorded in the tab as presses and releases: {events}")
    session.wait_look(session.key_rect(KEY_F1), "assigned", "the page to mark F1 as assigned")

    session.click("BUTTON_APPLY")
    wait_download(session)
    keyboard = session.keyboard()
    after = keyboard["keymap"]
    position = KEY_MATRIX_POSITION[KEY_F1]
    changed = {p for p in range(len(after)) if after[p] != before[p]}
    expect(after[position] == CODE_MACRO_KEY and changed == {position},
           f"F1 plays a macro (0x{after[position]:02X} at {position}); changed positions {changed}")
    slots = [slot["events"] for slot in keyboard["macros"].values()]
    expect([list(e) for e in events] in slots, f"a macro slot holds the file's events {events}: {slots}")


@check
def leaving_the_tab_and_cancel_save_nothing(session):
    """After Stop a tab change hides the editor and its labels; Cancel writes neither the macro nor the key."""
    start_suite(session)
    write_macro(session, "Macro 1", SAMPLE_EVENTS)
    session.start_main()
    written = macro_file(session, "Macro 1").read_bytes()
    dialog = session.open_macro_tab(KEY_F1)
    session.activate()
    session.click_macro("BUTTON_RECORD")
    session.wait_recording(True)
    xdotool(session, "key", "a")
    session.click_macro("BUTTON_RECORD")
    session.wait_recording(False)
    session.click_control("BUTTON_SINGLEKEY")
    session.wait_dialog_look(dialog, "BUTTON_SINGLEKEY", "down", "the single-key tab")
    for place in (session.macro_place(MOUSE_MOVEMENT_LABEL), session.macro_control("BUTTON_INSERT_MOVE")):
        session.wait_picture(place, session.dialog_picture("base"),
                             (place[0] - dialog[0], place[1] - dialog[1], place[2] - dialog[0], place[3] - dialog[1]),
                             "the window's own background where the macro editor was")
    session.close_with("BUTTON_CANCEL")
    expect(macro_file(session, "Macro 1").read_bytes() == written, "Cancel wrote the macro")
    session.wait_look(session.key_rect(KEY_F1), "normal", "F1 to stay its own key after Cancel")


@check
def an_inline_edit_in_the_tab_shows_and_is_saved(session):
    """The inline box's value reaches the tab's list at once (its done message goes to the tab), and OK saves it."""
    start_suite(session)
    write_macro(session, "Macro 1", SAMPLE_EVENTS)
    session.start_main()
    session.open_macro_tab(KEY_F1)
    session.activate()
    left, top, right, _ = session.macro_control("MACRO_DISPLAY")
    row = (left, top + ROW_HEIGHT, right, top + 2 * ROW_HEIGHT)
    cell = (left + (right - left) * 3 // 4, top + ROW_HEIGHT + ROW_HEIGHT // 2)
    elsewhere_in_the_list = (left + 10, top + 5 * ROW_HEIGHT)
    # The row selected first, so only its value can change its look.
    unselected = session.screen_bytes(row)
    session.click_at(left + 10, top + ROW_HEIGHT + ROW_HEIGHT // 2)
    wait_until(lambda: session.screen_bytes(row) != unselected, 10, "the row to show as selected")
    shown = session.screen_bytes(row)
    double_click(session, cell)
    wait_until(lambda: session.top_window_at(*cell) != session.top_window_at(*elsewhere_in_the_list), 10,
               "the inline box")
    xdotool(session, "key", "ctrl+a")
    session.type_text("300")
    session.press("Return")
    wait_until(lambda: session.top_window_at(*cell) == session.top_window_at(*elsewhere_in_the_list)
               and session.screen_bytes(row) != shown, 10, "the row to show the typed delay")
    session.close_with("BUTTON_OK")
    events = read_events(session, "Macro 1")
    expect(events[1] == (300 // 256, 300 % 256, USAGE_A), f"A's release waits 300 ms now: {events[1]}")


@check
def the_tab_in_three_languages(session):
    """Screenshots to judge: the macro tab with a macro, and the media tab after it without the editor."""
    start_suite(session)
    write_macro(session, "Macro 1", SAMPLE_EVENTS)
    session.start_main()
    for language in ("ENGLISH", "GERMAN", "JAPANESE"):
        if language != "ENGLISH":
            session.choose_from_menu(language)
            wait_until(lambda: setting(session, "Language") == str(LANGUAGE_CODES[language]), 10,
                       f"config.ini to store {language}")
            session.move_to(5, 5)
            session.wait_painted()
        dialog = session.open_macro_tab(KEY_F1)
        session.screenshot(f"key_assign_macro_tab_{language.lower()}", dialog)
        session.click_control("BUTTON_MEDIA")
        session.wait_dialog_look(dialog, "BUTTON_MEDIA", "down", "the media tab")
        session.screenshot(f"key_assign_media_tab_after_macro_{language.lower()}", dialog)
        session.close_with("BUTTON_CANCEL")


def main():
    return run_check(__doc__, check, lambda args: MacroTabSession(args.dist, args.helpers, args.screenshots))


if __name__ == "__main__":
    sys.exit(main())
