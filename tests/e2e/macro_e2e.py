#!/usr/bin/env python3
"""End-to-end checks of the stand-alone macro editor under Wine: the page's
Macro button opens "Korvex_Macro_Dlg", which records real key presses and
clicks (xdotool) through the hook library, edits the events and writes the
macro file on OK. One check per run:

    macro_e2e.py --dist DIR --helpers DIR [--screenshots DIR] CHECK

Needs WINEPREFIX and DISPLAY (tools/wine-env.sh's korvex_wine_up).
"""

import re
import subprocess
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # nothing lands in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
from check_runner import Checks, expect, run_check  # noqa: E402
from service_harness import macro_document, read_utf16, wait_until, write_utf16  # noqa: E402
from suite_harness import WARNING_WINDOW, SuiteSession, parse_skin_rect  # noqa: E402

check = Checks()

EDITOR_WINDOW = "Korvex_Macro_Dlg"
SECTION = "MACRO"
USAGE_A, USAGE_B = 0x04, 0x05
MAP_LEFT_BUTTON = 0xB7
PRESS = 0x80
# The event list's rows (the list box's own rows, 15 pixels high from its top).
ROW_HEIGHT = 15
LANGUAGE_CODES = {"en": 101, "ge": 102, "jp": 104}


# ---- the editor ----

def open_editor(session, language=None, macros=None):
    """Starts the suite (in `language`, with `macros` {name: events} already
    on disk) and opens the editor from the page's Macro button; returns its
    screen rectangle once it is painted."""
    session.start_service()
    session.wait_plugged()
    if language:
        set_language(session, LANGUAGE_CODES[language])
    for name, events in (macros or {}).items():
        write_macro(session, name, events)
    session.start_main()
    session.click("BUTTON_MACRO")
    session.wait_window_visible(EDITOR_WINDOW, 20)
    rect = editor_rect(session)
    wait_painted(session, rect)
    return rect


def set_language(session, code):
    path = session.data / "config.ini"
    text = read_utf16(path)
    text = re.sub(r"(?m)^Language=\d+", f"Language={code}", text)
    write_utf16(path, text)


def editor_rect(session):
    return session.window_rect(EDITOR_WINDOW)[:4]


def editor_picture(session):
    return session.dist / "Skins" / session.skins[SECTION]["MAIN_NORMAL"]


def wait_painted(session, rect):
    """Waits until the editor shows its picture where no control or label is
    (the empty area above the delay card) and its OK button at rest."""
    left, top = rect[:2]
    calm = (700, 60, 1100, 120)
    session.wait_picture((left + calm[0], top + calm[1], left + calm[2], top + calm[3]), editor_picture(session),
                         calm, "the macro editor's background to be painted", 15)
    ok = control(session, "BUTTON_OK", (0, 0))
    session.wait_picture(control(session, "BUTTON_OK", rect[:2]), editor_picture(session), ok,
                         "the editor's OK button at rest", 15)


def control(session, key, origin):
    left, top, right, bottom, _ = parse_skin_rect(session.buttons[SECTION][key])
    x, y = origin
    return left + x, top + y, right + x, bottom + y


def click(session, key):
    session.click_rect(control(session, key, editor_rect(session)[:2]))


def centre(rect):
    return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2


def activate(session):
    """Makes the editor the active window: real key presses go to it (the
    hook sees them wherever they go, but the test must not type into another
    program)."""
    x, y = editor_rect(session)[:2]
    session.click_at(x + 800, y + 80)


def macro_file(session, name):
    return session.data / "Macros" / f"{name}.macro"


def write_macro(session, name, events, repeat=1):
    folder = session.data / "Macros"
    folder.mkdir(parents=True, exist_ok=True)
    write_utf16(folder / f"{name}.macro", macro_document(name, repeat, events))


def read_events(session, name):
    """The events of a macro file up to the first empty one: (attributeH, attributeL, map)."""
    text = read_utf16(macro_file(session, name))
    events = []
    for h, l, m in re.findall(r"<attributeH>(\d+)</attributeH>\s*<attributeL>(\d+)</attributeL>\s*<map>(\d+)</map>",
                              text):
        event = (int(h), int(l), int(m))
        if event == (0, 0, 0):
            break
        events.append(event)
    return events


def delay(event):
    return (event[0] & 0x7F) * 256 + event[1]


def pressed(event):
    return bool(event[0] & PRESS)


def save_and_read(session, name="Macro 1"):
    """OK, then the events of the written file."""
    before = macro_file(session, name).stat().st_mtime_ns
    click(session, "BUTTON_OK")
    wait_until(lambda: not session.window_rect(EDITOR_WINDOW)[4], 10, "the editor to hide after OK")
    wait_until(lambda: macro_file(session, name).stat().st_mtime_ns != before, 10, "the macro file to be written")
    return read_events(session, name)


def xdotool(session, *args):
    subprocess.run(["xdotool", *args], env=session.env, check=True)


def record(session, actions):
    """Record, the actions (callables), Stop."""
    click(session, "BUTTON_RECORD")
    wait_recording(session, True)
    for action in actions:
        action()
    click(session, "BUTTON_RECORD")
    wait_recording(session, False)


def wait_recording(session, recording):
    """While recording the page's minimise button is disabled (WM_RECORDING_STATE)."""
    wait_until(lambda: session.button("BUTTON_MIN").enabled != recording, 10,
               "the page to follow the recording state")


# ---- checks ----

@check
def record_keys_and_a_click(session):
    rect = open_editor(session)
    expect(macro_file(session, "Macro 1").exists(), "an empty macro folder gets Macro 1")
    page_x, page_y = session.origin()
    expect(rect[:2] == (page_x + 270, page_y + 39), f"the editor opens at page + (270, 39), not {rect[:2]}")
    activate(session)
    list_point = centre(control(session, "MACRO_DISPLAY", rect[:2]))
    held = []

    def hold_a():
        xdotool(session, "keydown", "a")
        started = time.monotonic()
        time.sleep(0.25)  # the gap being measured, not a synchronisation
        xdotool(session, "keyup", "a")
        held.append(time.monotonic() - started)

    record(session, [hold_a, lambda: xdotool(session, "key", "b"),
                     lambda: session.click_at(*list_point)])
    events = save_and_read(session)
    maps = [(e[2], pressed(e)) for e in events]
    expect(maps == [(USAGE_A, True), (USAGE_A, False), (USAGE_B, True), (USAGE_B, False),
                    (MAP_LEFT_BUTTON, True), (MAP_LEFT_BUTTON, False)],
           f"A, B and a left click recorded as presses and releases (the click on Stop not): {events}")
    expect(delay(events[0]) == 1, f"the first event waits 1 ms, not {delay(events[0])}")
    held_ms = held[0] * 1000
    expect(abs(delay(events[1]) - held_ms) <= 30,
           f"A's release comes {delay(events[1])} ms after its press; it was held {held_ms:.0f} ms")


@check
def fixed_delay_mode_stores_20_ms(session):
    open_editor(session)
    activate(session)
    click(session, "BUTTON_RECORDDELAY")
    record(session, [lambda: xdotool(session, "key", "--delay", "120", "a", "b")])
    events = save_and_read(session)
    expect(len(events) == 4 and all(delay(e) == 20 for e in events), f"every event waits 20 ms: {events}")


@check
def the_81st_transition_warns_once(session):
    open_editor(session)
    activate(session)
    click(session, "BUTTON_RECORD")
    wait_recording(session, True)
    # 41 key strokes: 82 transitions, of which the 81st stops the recording.
    xdotool(session, "key", "--delay", "15", *(["a"] * 41))
    session.wait_window_visible(WARNING_WINDOW, 20)
    expect(session.window_count(WARNING_WINDOW) == 1, "one warning")
    session.press("Return")
    session.wait_window_gone(WARNING_WINDOW, 10)
    wait_recording(session, False)
    events = save_and_read(session)
    expect(len(events) == 80, f"the macro holds 80 events, not {len(events)}")


def row_point(session, row, right_half):
    """A point in the left or right half of an event row, on the screen."""
    left, top, right, _ = control(session, "MACRO_DISPLAY", editor_rect(session)[:2])
    x = left + (right - left) * (3 if right_half else 1) // 4
    return x, top + row * ROW_HEIGHT + ROW_HEIGHT // 2


def double_click(session, point):
    session.move_to(*point)
    xdotool(session, "click", "--repeat", "2", "--delay", "80", "1")


def wait_inline_box(session, point, shown):
    """The inline box is a pop-up of its own over the row: the window at the
    row's point is then not the editor."""
    x, y = editor_rect(session)[:2]

    def box_shown():
        return session.top_window_at(*point) != session.top_window_at(x + 800, y + 80)
    wait_until(lambda: box_shown() == shown, 10, f"the inline box to be {'open' if shown else 'closed'}")


# A macro with a key stroke (A), a click and a movement: every kind of row.
SAMPLE_EVENTS = [(0x80, 1, USAGE_A), (0x00, 50, USAGE_A), (0x80, 20, MAP_LEFT_BUTTON), (0x00, 20, MAP_LEFT_BUTTON),
                 (0x00, 12, 0xBF), (0x00, 7, 0xBD)]


@check
def inline_edits_change_the_file(session):
    open_editor(session, macros={"Macro 1": SAMPLE_EVENTS})
    activate(session)
    # The delay of A's release: typed over the right half of row 1.
    delay_cell = row_point(session, 1, True)
    double_click(session, delay_cell)
    wait_inline_box(session, delay_cell, True)
    xdotool(session, "key", "ctrl+a")
    session.type_text("300")
    session.press("Return")
    wait_inline_box(session, delay_cell, False)
    # The key of the first row: captured over its left half, from the last
    # key pressed (C, though B is released last); a click elsewhere ends
    # the edit.
    key_cell = row_point(session, 0, False)
    double_click(session, key_cell)
    wait_inline_box(session, key_cell, True)
    xdotool(session, "keydown", "b", "keydown", "c", "keyup", "c", "keyup", "b")
    activate(session)
    wait_inline_box(session, key_cell, False)
    events = save_and_read(session)
    expect(events[1] == (0x00 + 300 // 256, 300 % 256, USAGE_A), f"A's release waits 300 ms now: {events[1]}")
    expect(events[0] == (0x80, 1, 0x06), f"the first press is C now, still a press of 1 ms: {events[0]}")
    expect(events[2:] == SAMPLE_EVENTS[2:], "the other events stay as they were")


@check
def event_commands_and_inserts_change_the_file(session):
    open_editor(session, macros={"Macro 1": SAMPLE_EVENTS})
    e = SAMPLE_EVENTS
    session.click_at(*row_point(session, 0, False))
    click(session, "BUTTON_BOTTOM")
    session.click_at(*row_point(session, 0, False))
    click(session, "BUTTON_DELETE")
    # A key stroke of the key box's key (A) with the delay box's 20 ms goes in after the selected row.
    click(session, "BUTTON_INSERT_KEY")
    events = save_and_read(session)
    stroke = [(0x80, 20, USAGE_A), (0x00, 20, USAGE_A)]
    expected = [e[2]] + stroke + [e[3], e[4], e[5], e[0]]
    expect(events == expected, f"the first event moved to the end, the second deleted, a stroke inserted: {events}")


def type_name(session, name):
    click(session, "EDIT_MACRONAME")
    session.press("End", *(["BackSpace"] * 20))
    session.type_text(name)


@check
def new_rename_replace_and_delete(session):
    open_editor(session)
    click(session, "BUTTON_MACRONEW")
    wait_until(lambda: macro_file(session, "Macro 2").exists(), 10, "New to write Macro 2")
    # Saving Macro 2 under the name of Macro 1 asks; No keeps both.
    type_name(session, "Macro 1")
    click(session, "BUTTON_OK")
    session.warning()
    session.click_warning("BUTTON_CANCEL")
    expect(session.window_rect(EDITOR_WINDOW)[4], "after No the editor stays open")
    expect(macro_file(session, "Macro 1").exists() and macro_file(session, "Macro 2").exists(), "No keeps both")
    # A rename writes the new file and removes the old one.
    type_name(session, "Jump")
    click(session, "BUTTON_OK")
    wait_until(lambda: not session.window_rect(EDITOR_WINDOW)[4], 10, "the editor to hide after OK")
    expect(macro_file(session, "Jump").exists() and not macro_file(session, "Macro 2").exists(),
           "Macro 2 is renamed Jump")
    # Deleting the shown macro asks first.
    session.click("BUTTON_MACRO")
    session.wait_window_visible(EDITOR_WINDOW, 20)
    click(session, "BUTTON_MACRODELETE")
    session.warning()
    session.click_warning("BUTTON_OK")
    wait_until(lambda: not macro_file(session, "Jump").exists(), 10, "Jump to be deleted")
    expect(macro_file(session, "Macro 1").exists(), "the other macro stays")


KEY_W = 39
FUNCTION_MACRO = 0x200


def key_macro_name(path, key):
    match = re.search(rf"(?s)<Button_{key}>.*?<MacroName>([^<]*)</MacroName>", read_utf16(path))
    expect(match, f"{path.name} has no MacroName for key {key}")
    return match.group(1)


@check
def a_rename_follows_into_the_keys(session):
    session.start_service()
    session.wait_plugged()
    session.profile(1).set_key(KEY_W, bySelFunc=2, byBtnFun=FUNCTION_MACRO, MacroName="Macro 2").save()
    write_macro(session, "Macro 2", SAMPLE_EVENTS)
    session.start_main()
    session.click("BUTTON_MACRO")
    session.wait_window_visible(EDITOR_WINDOW, 20)
    wait_painted(session, editor_rect(session))
    type_name(session, "Jump")
    click(session, "BUTTON_OK")
    wait_until(lambda: macro_file(session, "Jump").exists(), 10, "the macro to be saved as Jump")
    session.click("BUTTON_APPLY")
    wait_until(lambda: key_macro_name(session.profile_path(1), KEY_W) == "Jump", 60,
               "W to play Jump in the applied profile")


def looks_in(session, language):
    """Screenshots to judge: the editor with a macro, the macro list, an inline edit, the MAXWARN warning."""
    rect = open_editor(session, language, macros={"Macro 1": SAMPLE_EVENTS, "Macro 2": [], "Macro 3": []})
    session.screenshot(f"macro_editor_{language}", rect)
    click(session, "BUTTON_MACROMENU")
    name_box = control(session, "EDIT_MACRONAME", rect[:2])
    wait_until(lambda: session.top_window_at(name_box[0] + 20, name_box[3] + 9)
               != session.top_window_at(*centre(name_box)), 10, "the macro list to open")
    session.screenshot(f"macro_list_menu_{language}", (rect[0], rect[1], rect[0] + 620, rect[1] + 300))
    activate(session)
    delay_cell = row_point(session, 1, True)
    double_click(session, delay_cell)
    wait_inline_box(session, delay_cell, True)
    session.screenshot(f"macro_inline_edit_{language}", (rect[0], rect[1], rect[0] + 620, rect[1] + 300))
    session.press("Escape")
    wait_inline_box(session, delay_cell, False)
    click(session, "BUTTON_RECORD")
    wait_recording(session, True)
    xdotool(session, "key", "--delay", "15", *(["a"] * 41))
    session.screenshot(f"macro_maxwarn_{language}", session.warning())
    session.press("Return")
    session.wait_window_gone(WARNING_WINDOW, 10)


@check
def looks_in_english(session):
    looks_in(session, "en")


@check
def looks_in_german(session):
    looks_in(session, "ge")


@check
def looks_in_japanese(session):
    looks_in(session, "jp")


def main():
    return run_check(__doc__, check, lambda args: SuiteSession(args.dist, args.helpers, args.screenshots))


if __name__ == "__main__":
    sys.exit(main())
