#!/usr/bin/env python3
"""End-to-end checks of the pop-up menus' look under Wine: the settings menu
on the page in English, German and Japanese, with a row under the pointer.
The menu is its rows and its scroll bar: right of the scroll bar the page
behind the menu shows, unchanged. One check per run:

    menus_e2e.py --dist DIR --helpers DIR [--screenshots DIR] CHECK

Needs WINEPREFIX and DISPLAY (tools/wine-env.sh's korvex_wine_up).
"""

import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing lands in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
from check_runner import Checks, expect, run_check  # noqa: E402
from service_harness import wait_until  # noqa: E402
from suite_harness import LANGUAGE_CODES, MAIN_WINDOW, MENU_ROW_HEIGHT, SuiteSession  # noqa: E402

check = Checks()

# The menu window is 18 pixels wider than its rows' picture; its scroll bar
# reaches one pixel past the picture, the rest of that strip is not the menu's.
STRIP_WIDTH = 18
SCROLL_BAR_REACH = 1
HOVERED_ROW = 2


def settings_menu_rect(session):
    """The settings menu's window rectangle on the screen (it is open)."""
    left, _, _, bottom = session.page_rect("MAIN", "BUTTON_SETTING")
    found = session.helper("KorvexPost", "at", left + 5, bottom + 5).stdout.split("\t")
    return tuple(int(n) for n in found[1].split())


def open_settings_menu(session, rows, page_under_rows):
    """Opens the settings menu and waits until its rows cover the page."""
    session.click("BUTTON_SETTING")
    wait_until(session.menu_shown, 10, "the settings menu")
    wait_until(lambda: session.screen_bytes(rows) != page_under_rows, 10, "the settings menu's rows to be painted")


@check
def the_settings_menu_in_three_languages(session):
    session.start_service()
    session.wait_plugged()
    session.start_main()
    main_left, main_top = session.window_rect(MAIN_WINDOW)[:2]
    setting_left, _, _, setting_bottom = session.page_rect("MAIN", "BUTTON_SETTING")

    # Where the menu lies, learnt from a first opening.
    session.click("BUTTON_SETTING")
    wait_until(session.menu_shown, 10, "the settings menu")
    left, top, right, bottom = settings_menu_rect(session)
    session.click_at(*session.page_point())
    wait_until(lambda: not session.menu_shown(), 10, "the menu to close")
    expect((left, top) == (setting_left, setting_bottom), f"the menu at {left, top}, not under the settings button")
    strip = (right - STRIP_WIDTH + SCROLL_BAR_REACH, top, right, bottom)
    first_row = (left + 2, top + 2, left + 60, top + MENU_ROW_HEIGHT - 2)
    hovered = (left + 100, top + HOVERED_ROW * MENU_ROW_HEIGHT + 9)

    for language in ("ENGLISH", "GERMAN", "JAPANESE"):
        if language != "ENGLISH":
            session.choose_from_menu(language)
            wait_until(lambda: session.config().get("Setting", {}).get("Language") == str(LANGUAGE_CODES[language]),
                       10, f"config.ini to store {language}")
            wait_until(lambda: not session.menu_shown(), 10, "the menu to close")
        session.move_to(5, 5)
        session.wait_painted()

        open_settings_menu(session, first_row, session.screen_bytes(first_row))
        row = (left + 40, hovered[1] - 6, left + 160, hovered[1] + 6)
        resting = session.screen_bytes(row)
        session.move_to(*hovered)
        wait_until(lambda: session.screen_bytes(row) != resting, 10, "the row under the pointer to light up")
        beside_menu = session.screen_bytes(strip)
        session.screenshot(f"settings_menu_{language.lower()}", (main_left, main_top, main_left + 420, main_top + 260))
        session.click_at(*session.page_point())
        wait_until(lambda: not session.menu_shown(), 10, "the menu to close")
        # Compared once the menu is gone (the page has long settled by then).
        expect(beside_menu == session.screen_bytes(strip),
               f"{language}: right of the menu's scroll bar the page does not show as it is")


def main():
    return run_check(__doc__, check, lambda args: SuiteSession(args.dist, args.helpers, args.screenshots))


if __name__ == "__main__":
    sys.exit(main())
