#!/usr/bin/env python3
"""End-to-end checks of the lighting panel under Wine: the page's lighting
button opens "Korvex_Lighting_Dlg", real clicks, drags and typing edit the
lighting, and Apply brings it to the virtual keyboard. One check per run:

    lighting_e2e.py --dist DIR --helpers DIR [--screenshots DIR] CHECK

Needs WINEPREFIX and DISPLAY (tools/wine-env.sh's korvex_wine_up).
"""

import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing lands in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
from check_runner import Checks, expect, run_check  # noqa: E402
from service_harness import KEY_MATRIX_POSITION, wait_until  # noqa: E402
from suite_e2e import KEY_W, W_MATRIX_POSITION, set_ini_value, setting, start_suite, wait_download  # noqa: E402
from suite_harness import LANGUAGE_CODES, MAIN_WINDOW, SuiteSession  # noqa: E402

check = Checks()

PANEL = "Korvex_Lighting_Dlg"
SECTION = "LIGHTING"
EFFECT_BREATHING, EFFECT_ONE_COLOUR, EFFECT_PER_KEY = 1, 16, 19
EFFECT_ROWS, EFFECT_ROW_HEIGHT, EFFECT_COUNT = 5, 16, 20
# The effect list's scroll bar: 13 pixels wide, ending at the effect button's right edge.
SCROLL_BAR_WIDTH, ARROW = 13, 13
RED, BLUE, BLACK = [255, 0, 0], [0, 0, 255], [0, 0, 0]
# Q W E R T: keys 38 to 42, side by side in one row of the key matrix.
KEY_E, KEY_R, KEY_T = KEY_W + 1, KEY_W + 2, KEY_W + 3


def panel(session):
    """The panel's window among the main window's descendants (None while there is none)."""
    return next((c for c in session.children() if c.text == PANEL), None)


def panel_shown(session):
    shown = panel(session)
    return bool(shown and shown.visible)


def open_panel(session):
    session.click("BUTTON_BACKLIGHT")
    wait_until(lambda: panel_shown(session), 20, "the lighting panel")
    wait_until(lambda: controls_shown(session, "BUTTON_APPLY"), 20, "the panel's Apply button")


def controls_shown(session, *keys):
    """Whether a visible child window covers each control's rectangle."""
    visible = {c.rect for c in session.children() if c.visible}
    return all(session.page_rect(SECTION, key) in visible for key in keys)


def keys_shown(session):
    """How many key rectangles a visible window covers."""
    visible = {c.rect for c in session.children() if c.visible}
    return sum(1 for index in range(111) if session.key_rect(index) in visible)


def centre(rect):
    left, top, right, bottom = rect
    return (left + right) // 2, (top + bottom) // 2


def xdotool(session, *args):
    subprocess.run(["xdotool", *map(str, args)], env=session.env, check=True)


def drag(session, start, end, button=1):
    session.move_to(*start)
    xdotool(session, "mousedown", button)
    for fraction in (0.25, 0.5, 0.75, 1):
        session.move_to(round(start[0] + (end[0] - start[0]) * fraction),
                        round(start[1] + (end[1] - start[1]) * fraction))
    xdotool(session, "mouseup", button)
    session.move_to(5, 5)


def list_shown(session):
    left, _, _, bottom = session.page_rect(SECTION, "BUTTON_MENU")
    return session.top_window_at(left + 5, bottom + 5) != session.top_window_at(*session.page_point())


def choose_effect(session, effect):
    """Opens the effect list and clicks the effect's row, dragging the list's
    scroll bar to its end first for the last five effects."""
    left, _, right, bottom = session.page_rect(SECTION, "BUTTON_MENU")
    session.click("BUTTON_MENU", SECTION)
    wait_until(lambda: list_shown(session), 10, "the effect list")
    row = effect
    if effect >= EFFECT_ROWS:
        expect(effect >= EFFECT_COUNT - EFFECT_ROWS, f"effect {effect} lies between the list's two ends")
        bar_x = right - SCROLL_BAR_WIDTH + SCROLL_BAR_WIDTH // 2
        drag(session, (bar_x, bottom + ARROW + 3), (bar_x, bottom + EFFECT_ROWS * EFFECT_ROW_HEIGHT + 30))
        row = effect - (EFFECT_COUNT - EFFECT_ROWS)
    session.click_at(left + 40, bottom + row * EFFECT_ROW_HEIGHT + EFFECT_ROW_HEIGHT // 2)
    wait_until(lambda: not list_shown(session), 10, "the effect list to close")


def type_colour(session, red, green, blue):
    """Types the three components into the R, G and B edits and presses Enter in the last."""
    for key, value in (("EDIT_R", red), ("EDIT_G", green), ("EDIT_B", blue)):
        session.click(key, SECTION)
        session.press("End", "BackSpace", "BackSpace", "BackSpace")
        session.type_text(str(value))
    session.press("Return")


def pixel(session, x, y):
    return list(session.screen_bytes((x, y, x + 1, y + 1)))


def position(session):
    return int(setting(session, "Profile"))


def keyboard_lighting(session):
    """What the virtual keyboard holds for the page's current position."""
    keyboard = session.keyboard()
    at = str(position(session))
    return keyboard["lighting"], keyboard["effectColor"][at], keyboard["keyColors"][at]


def apply(session):
    session.click("BUTTON_APPLY", SECTION)
    wait_download(session)


def panel_screenshot(session, name):
    session.move_to(5, 5)
    left, top, right, bottom = session.window_rect(MAIN_WINDOW)[:4]
    return session.screenshot(name, (left, top, right, bottom))


@check
def lighting_panel_to_the_keyboard(session):
    start_suite(session)
    session.start_main()
    open_panel(session)

    # A preset effect, brightness dragged to its lowest level, the third preset.
    choose_effect(session, EFFECT_BREATHING)
    wait_until(lambda: controls_shown(session, "RECT_COLORSLIDER_3", "TEXT_COLOR"), 10, "the colour presets")
    left, top, right, bottom = session.page_rect(SECTION, "SLIDER_BRIGHT")
    middle = (top + bottom) // 2
    drag(session, (right - 6, middle), (left - 20, middle))
    session.click("RECT_COLORSLIDER_3", SECTION)
    panel_screenshot(session, "lighting_flow_preset")

    # Effect 16: a palette pick is the effect colour.
    choose_effect(session, EFFECT_ONE_COLOUR)
    wait_until(lambda: controls_shown(session, "RECT_COLOR", "EDIT_R"), 10, "the palette and the edits")
    p_left, p_top, p_right, p_bottom = session.page_rect(SECTION, "RECT_COLOR")
    pick = (p_left + (p_right - p_left) * 3 // 4, (p_top + p_bottom) // 2)
    picked = pixel(session, *pick)
    session.click_at(*pick)
    panel_screenshot(session, "lighting_flow_effect16")
    apply(session)
    lighting, effect_colour, _ = keyboard_lighting(session)
    expect((lighting["effect"], lighting["brightness"], lighting["colorType"]) == (EFFECT_ONE_COLOUR, 0, 2),
           f"the keyboard's lighting is {lighting}")
    expect(effect_colour == picked, f"the effect colour is {effect_colour}, the palette showed {picked}")

    # Effect 19: every key blue in all-key mode, then W red in single-key mode.
    choose_effect(session, EFFECT_PER_KEY)
    wait_until(lambda: keys_shown(session) > 100, 10, "the panel's keys")
    session.click("BUTTON_CUS_ALLKEY", SECTION)
    type_colour(session, 0, 0, 255)
    session.click("BUTTON_CUS_SINGLEKEY", SECTION)
    type_colour(session, 255, 0, 0)
    session.click_key(KEY_W)
    # A drag from E over R to T paints all three; a right drag from R to T clears those two.
    drag(session, centre(session.key_rect(KEY_E)), centre(session.key_rect(KEY_T)))
    drag(session, centre(session.key_rect(KEY_R)), centre(session.key_rect(KEY_T)), button=3)
    panel_screenshot(session, "lighting_flow_effect19")
    apply(session)
    lighting, _, key_colours = keyboard_lighting(session)
    expect((lighting["effect"], lighting["brightness"]) == (EFFECT_PER_KEY, 0), f"the lighting is {lighting}")
    painted = {key: key_colours[W_MATRIX_POSITION + key - KEY_W] for key in (KEY_W, KEY_E, KEY_R, KEY_T)}
    expect(painted == {KEY_W: RED, KEY_E: RED, KEY_R: BLACK, KEY_T: BLACK}, f"W, E, R and T are {painted}")
    others = {key: key_colours[m] for key, m in KEY_MATRIX_POSITION.items()}
    expect(all(colour == BLUE for colour in others.values()), f"the other keys are {others}")

    # Cancel undoes, and the page's Apply afterwards sends what was applied.
    applied = keyboard_lighting(session)
    choose_effect(session, EFFECT_BREATHING)
    drag(session, (left + 4, middle), (right + 20, middle))
    choose_effect(session, EFFECT_PER_KEY)
    session.click_key(KEY_W)
    session.click("BUTTON_CANCEL", SECTION)
    wait_until(lambda: not panel_shown(session), 10, "the panel to close")
    wait_until(lambda: keys_shown(session) > 100, 10, "the page's keys")
    session.click("BUTTON_APPLY")
    wait_download(session)
    expect(keyboard_lighting(session) == applied, "Cancel and the page's Apply changed the keyboard's lighting")


@check
def lighting_panel_in_english_german_and_japanese(session):
    start_suite(session)
    for language in ("ENGLISH", "GERMAN", "JAPANESE"):
        set_ini_value(session.data / "config.ini", "Setting", "Language", str(LANGUAGE_CODES[language]))
        main = session.start_main()
        open_panel(session)
        name = language.lower()
        choose_effect(session, EFFECT_BREATHING)
        panel_screenshot(session, f"lighting_preset_{name}")
        choose_effect(session, EFFECT_ONE_COLOUR)
        panel_screenshot(session, f"lighting_effect16_{name}")
        choose_effect(session, EFFECT_PER_KEY)
        type_colour(session, 0, 217, 255)
        for key in (KEY_W, KEY_W - 1, KEY_W + 1):
            session.click_key(key)
        panel_screenshot(session, f"lighting_effect19_{name}")
        session.click("BUTTON_MENU", SECTION)
        wait_until(lambda: list_shown(session), 10, "the effect list")
        panel_screenshot(session, f"lighting_effect_list_{name}")
        if language == "ENGLISH":
            # A language chosen while the panel is open reaches its captions.
            apply_button = session.page_rect(SECTION, "BUTTON_APPLY")
            english = session.screen_bytes(apply_button)
            session.choose_from_menu("GERMAN")
            wait_until(lambda: session.screen_bytes(apply_button) != english, 10, "the panel's Apply in German")
            panel_screenshot(session, "lighting_switched_to_german")
        session.click("BUTTON_CANCEL")  # the page's Cancel closes the main window without asking
        main.wait_exit(30)


def main():
    return run_check(__doc__, check, lambda args: SuiteSession(args.dist, args.helpers, args.screenshots))


if __name__ == "__main__":
    sys.exit(main())
