#!/usr/bin/env python3
"""End-to-end checks of the two labels under the settings page's keyboard
under Wine: the pointer moves over real keys at the skin's rectangles, and
the labels name the key and what it does, in the page's language. One check
per run:

    page_labels_e2e.py --dist DIR --helpers DIR [--screenshots DIR] CHECK

Needs WINEPREFIX and DISPLAY (tools/wine-env.sh's korvex_wine_up). Exits 0
when the check passed, 1 with the reason when it failed. Screenshots of the
page with its labels filled land in the screenshot folder.
"""

import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing lands in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
from check_runner import Checks, expect, run_check  # noqa: E402
from service_harness import wait_until  # noqa: E402
from suite_harness import LANGUAGE_CODES, MAIN_WINDOW, SuiteSession  # noqa: E402

check = Checks()

KEY_Q, KEY_W, KEY_CAPS_LOCK, KEY_S = 38, 39, 58, 60
PLAY_PAUSE, LAUNCH, DISABLE = 0x1C4, 0x180, 0x1D3
CATEGORY_DISABLED, CATEGORY_LAUNCH, CATEGORY_MEDIA = 81, 84, 87
ARROW = "\u2192"


def start_page(session):
    """The suite on the virtual keyboard, profile 1 (the page's first
    position) giving Q play/pause, S Notepad and switching Caps Lock off."""
    session.start_service()
    session.wait_plugged()
    profile = session.profile(1)
    profile.set_key(KEY_Q, bySelFunc=CATEGORY_MEDIA, byBtnFun=PLAY_PAUSE)
    profile.set_key(KEY_S, bySelFunc=CATEGORY_LAUNCH, byBtnFun=LAUNCH, launch="C:\\Windows\\notepad.exe")
    profile.set_key(KEY_CAPS_LOCK, bySelFunc=CATEGORY_DISABLED, byBtnFun=DISABLE)
    profile.save()
    session.start_main()


def labels(session):
    """(key label, function label): the labels' window texts, which carry
    their captions."""
    key = session.button("BUTTON_KEY_TEXT")
    function = session.button("BUTTON_FUNC_TEXT")
    return key.text, function.text


def wait_labels(session, expected, what):
    seen = []

    def shown():
        seen[:] = [labels(session)]
        return seen[0] == expected

    try:
        wait_until(shown, 10, what)
    except AssertionError:
        raise AssertionError(f"{what}: the labels show {seen[0] if seen else None!r}, not {expected!r}")


def key_centre(session, index):
    left, top, right, bottom = session.key_rect(index)
    return (left + right) // 2, (top + bottom) // 2


def point_at_key(session, index):
    session.move_to(*key_centre(session, index))


def label_rect(session):
    """The screen rectangle of both labels."""
    left, top, _, bottom = session.page_rect("MAIN", "BUTTON_KEY_TEXT")
    _, _, right, _ = session.page_rect("MAIN", "BUTTON_FUNC_TEXT")
    return left, top, right, bottom


def screenshot_labels(session, name):
    """The main window, and the strip of both labels on its own."""
    session.screenshot(name, session.window_rect(MAIN_WINDOW)[:4])
    session.screenshot(f"{name}_strip", label_rect(session))


def wait_labels_painted_empty(session):
    for key in ("BUTTON_KEY_TEXT", "BUTTON_FUNC_TEXT"):
        session.wait_look(session.page_rect("MAIN", key), "normal", f"{key} painted empty")


def choose_language(session, item):
    session.move_to(*session.page_point())
    session.choose_from_menu(item)
    wait_until(lambda: session.config().get("Setting", {}).get("Language") == str(LANGUAGE_CODES[item]), 10,
               f"{item} stored")


def q_labels_shown(session, function, language):
    """Q's labels with its function in `language`, photographed."""
    point_at_key(session, KEY_Q)
    wait_labels(session, ("Q", f"{ARROW} {function}"), f"Q's labels in {language}")
    screenshot_labels(session, f"page_labels_{language}")


@check
def labels_name_the_key_under_the_pointer(session):
    start_page(session)
    expect(labels(session) == ("", ""), "the labels start empty")

    q_labels_shown(session, "Play/Pause", "english")

    # Into the gap between Q and W: Q's hover ends (its assigned look is back)
    # and the labels stay with Q; then W.
    q_right = session.key_rect(KEY_Q)[2]
    w_left = session.key_rect(KEY_W)[0]
    session.move_to((q_right + w_left) // 2, key_centre(session, KEY_Q)[1])
    session.wait_look(session.key_rect(KEY_Q), "assigned", "Q's hover to end in the gap")
    expect(labels(session) == ("Q", f"{ARROW} Play/Pause"), f"in the gap beside Q the labels show {labels(session)}")
    point_at_key(session, KEY_W)
    wait_labels(session, ("W", f"{ARROW} Default"), "W's labels")

    point_at_key(session, KEY_S)
    wait_labels(session, ("S", f"{ARROW} notepad.exe"), "S's labels")
    point_at_key(session, KEY_CAPS_LOCK)
    wait_labels(session, ("Caps Lock", f"{ARROW} off"), "Caps Lock's labels")

    session.move_to(*session.page_point())
    wait_labels(session, ("", ""), "the labels once the pointer left the keyboard")
    wait_labels_painted_empty(session)


@check
def labels_follow_the_language(session):
    start_page(session)
    choose_language(session, "GERMAN")
    q_labels_shown(session, "Wiedergabe/Pause", "german")
    point_at_key(session, KEY_CAPS_LOCK)
    wait_labels(session, ("Caps Lock", f"{ARROW} aus"), "Caps Lock's labels in German")
    choose_language(session, "JAPANESE")
    q_labels_shown(session, "\u518d\u751f/\u4e00\u6642\u505c\u6b62", "japanese")


def main():
    return run_check(__doc__, check, lambda args: SuiteSession(args.dist, args.helpers, args.screenshots))


if __name__ == "__main__":
    sys.exit(main())
