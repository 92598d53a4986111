#!/usr/bin/env python3
"""End-to-end checks of the whole suite under Wine: the device service with
the virtual keyboard and the main program Korvex.exe hosting the settings
page, driven with real pointer clicks at the skin's rectangles and real key
presses. One check per run:

    suite_e2e.py --dist DIR --helpers DIR [--screenshots DIR] CHECK

Needs WINEPREFIX and DISPLAY (tools/wine-env.sh's korvex_wine_up). Exits 0
when the check passed, 1 with the reason when it failed. Screenshots for
people to judge land in the screenshot folder.
"""

import re
import shutil
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing lands in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
from check_runner import Checks, expect, run_check  # noqa: E402
from service_harness import (  # noqa: E402
    KEY_MATRIX_POSITION, PROGRESS_WINDOW, ProfileFile, read_ini, read_utf16, wait_until, windows_path, write_utf16)
from suite_harness import (  # noqa: E402
    HIDDEN_KEYS, LANGUAGE_CODES, MAIN_WARNING_WINDOW, MAIN_WINDOW, SuiteSession)

check = Checks()

FUNCTION_SINGLE_KEY = 0x1D1
KEY_ESC, KEY_W, KEY_E = 0, 39, 40
USAGE_1, USAGE_A = 0x1E, 0x04
W_MATRIX_POSITION = 2 * 23 + 3


def start_suite(session):
    session.start_service()
    session.wait_plugged()


def setting(session, key):
    return session.config().get("Setting", {}).get(key)


def wait_download(session, timeout=90):
    """Waits until a download the page asked for has come and gone."""
    session.wait_window_visible(PROGRESS_WINDOW, 30)
    session.wait_window_gone(PROGRESS_WINDOW, timeout)


def keymap_code(session, matrix_position):
    return session.keyboard()["keymap"][matrix_position]


def list_entry_name(session, position):
    config = session.config()
    section = config.get("ProfileData", {}).get(f"Mode_{position + 1}")
    return config.get(f"MyXlistIconInfo{section}", {}).get("ProfileName")


def set_ini_value(path, section, key, value):
    """Rewrites one key of a UTF-16 INI file, which must hold it."""
    text = read_utf16(path)
    match = re.search(rf"(?ms)^\[{re.escape(section)}\]\r?\n.*?^{re.escape(key)}=([^\r\n]*)", text)
    expect(match, f"{path.name} has no {key} in [{section}]")
    write_utf16(path, text[:match.start(1)] + value + text[match.end(1):])


def desktop(session):
    folder = session.roaming.parent.parent / "Desktop"
    folder.mkdir(parents=True, exist_ok=True)
    return folder


def remap(profile, key, usage):
    return profile.set_key(key, bySelFunc=1, byBtnFun=FUNCTION_SINGLE_KEY, byKeyNumber=usage)


def profile_to_import(session, name):
    """A copy of profile 1 with W sending A, on the desktop where the file
    dialogs open."""
    path = desktop(session) / name
    shutil.copyfile(session.profile_path(1), path)
    remap(ProfileFile(path), KEY_W, USAGE_A).save()


# ---- profiles on the page ----

@check
def select_profile_and_apply(session):
    start_suite(session)
    remap(session.profile(2), KEY_ESC, USAGE_1).save()
    session.start_main()
    session.screenshot("page_english", session.window_rect(MAIN_WINDOW)[:4])

    profile_2 = session.page_rect("MAIN", "BUTTON_PROFILE_2")
    session.click("BUTTON_PROFILE_2")
    session.wait_look(profile_2, "down", "profile 2's button to be selected")
    expect(keymap_code(session, KEY_MATRIX_POSITION[KEY_ESC]) != USAGE_1, "nothing was applied yet")
    session.click("BUTTON_APPLY")
    wait_download(session)
    expect(setting(session, "Profile") == "2", "Apply stores position 2")
    expect(keymap_code(session, KEY_MATRIX_POSITION[KEY_ESC]) == USAGE_1,
           "after Apply the keyboard holds profile 2's remapped Esc")


def key_function(path, key):
    """bySelFunc of a key in a profile file."""
    match = re.search(rf"(?s)<Button_{key}>.*?<bySelFunc>(\d+)</bySelFunc>", read_utf16(path))
    expect(match, f"{path.name} has no bySelFunc for key {key}")
    return int(match.group(1))


@check
def the_page_follows_the_keyboards_profile_switch(session):
    start_suite(session)
    remap(session.profile(1), KEY_ESC, USAGE_1).save()
    profile_3_file = session.profile_path(3).read_bytes()
    session.start_main()
    profile_3 = session.page_rect("MAIN", "BUTTON_PROFILE_3")
    # The keyboard switches to profile 3 while the page asks whether to reset
    # profile 1: the page holds the switch, the answer is for profile 1.
    session.click("BUTTON_RESET")
    session.warning()
    session.vkb("profile", 3)
    wait_until(lambda: setting(session, "Profile") == "3", 10, "the service to store position 3")
    session.vkb("clear-log")
    session.click_warning("BUTTON_OK")
    session.move_to(5, 5)

    session.wait_look(profile_3, "down", "profile 3 to be selected on the page", 15)
    wait_until(lambda: key_function(session.profile_path(1), KEY_ESC) == 0, 10, "profile 1's Esc to be reset")
    expect(session.profile_path(3).read_bytes() == profile_3_file, "profile 3's file is untouched")
    expect(setting(session, "Profile") == "3", "config.ini keeps the keyboard's position")
    expect(not any(r["bytes"][:2] == [0x0A, 0x0F] for r in session.report_log()),
           "nothing is reset or downloaded onto the keyboard's profile 3")


@check
def pc_mode_disables_the_keys(session):
    start_suite(session)
    session.start_main()
    shown = [i for i in range(111) if i not in HIDDEN_KEYS]
    keys = session.key_buttons()
    expect(all(keys[i].enabled and keys[i].visible for i in shown), "profile 1 shows every key enabled")
    expect(not any(keys[i].visible for i in HIDDEN_KEYS), "keys 92, 96 and 108 are hidden")

    session.click("BUTTON_PROFILE_0")
    wait_until(lambda: not any(k.enabled for k in session.key_buttons().values()), 10, "the keys to be disabled")
    session.wait_look(session.key_rect(0), "disabled", "the keys' disabled look")
    session.screenshot("page_pc_mode", session.window_rect(MAIN_WINDOW)[:4])

    session.click("BUTTON_PROFILE_2")
    wait_until(lambda: all(k.enabled for i, k in session.key_buttons().items() if i in shown), 10,
               "the keys to be enabled again")


@check
def reset_profile_named_gaming(session):
    start_suite(session)
    # Position 2's profile is called Gaming and holds a remapped Esc.
    profiles = session.data / "Profiles"
    section = session.config()["ProfileData"]["Mode_3"]
    set_ini_value(session.data / "config.ini", f"MyXlistIconInfo{section}", "ProfileName", "Gaming")
    expect(list_entry_name(session, 2) == "Gaming", "the list entry of position 2 is renamed for the check")
    remap(session.profile(2), KEY_ESC, USAGE_1).save()
    (profiles / "Profile 2.profile").rename(profiles / "Gaming.profile")
    (profiles / "Profile 2.ini").rename(profiles / "Gaming.ini")
    set_ini_value(profiles / "Gaming.ini", "GROUP", "CurrentProfileName", "Gaming")

    session.start_main()
    session.click("BUTTON_PROFILE_2")
    session.vkb("clear-log")
    session.click("BUTTON_RESET")
    session.warning()
    session.screenshot("warning_reset", session.warning())
    session.click_warning("BUTTON_OK")

    wait_until(lambda: list_entry_name(session, 2) == "Profile 2", 20, "the list entry to be named Profile 2")
    expect(setting(session, "Profile") == "2", "the reset stores position 2 as current")
    wait_until(lambda: (profiles / "Profile 2.profile").exists(), 20, "Profile 2.profile")
    expect((profiles / "Profile 2.ini").exists() and not (profiles / "Gaming.ini").exists(),
           "the link file Gaming.ini became Profile 2.ini")
    expect("Profile 2" in read_ini(profiles / "Profile 2.ini").get("GROUP", {}).get("CurrentProfileName", ""),
           "the link file names its profile")
    expect((profiles / "Gaming.profile").exists(), "Gaming.profile stays on disk")
    wait_download(session)
    log = session.report_log()
    expect(any(r["bytes"][:2] == [0x0A, 0x0F] for r in log), "the apply after a reset sends the reset command")
    expect(keymap_code(session, KEY_MATRIX_POSITION[KEY_ESC]) == 0x29, "the keyboard holds Esc's factory code again")


# ---- import and export ----

@check
def import_then_apply(session):
    start_suite(session)
    profile_to_import(session, "Imported.profile")
    on_disk = session.profile_path(1).read_bytes()

    session.start_main()
    session.click("BUTTON_IMPORT")
    session.answer_file_dialog("Open", "Imported.profile")
    session.wait_look(session.key_rect(KEY_W), "assigned", "the W key to show its assignment")
    expect(session.profile_path(1).read_bytes() == on_disk, "an import alone writes nothing")

    # A hovered key beside the assigned one, for people to judge.
    left, top, right, bottom = session.key_rect(KEY_E)
    session.move_to((left + right) // 2, (top + bottom) // 2)
    session.wait_look((left, top, right, bottom), "over", "the hover look")
    keyboard_left, keyboard_top, _, _ = session.key_rect(16)
    session.screenshot("keys_assigned_and_hovered",
                       (keyboard_left - 20, keyboard_top - 20, right + 140, bottom + 70))
    session.move_to(5, 5)

    session.vkb("clear-log")
    session.click("BUTTON_APPLY")
    wait_download(session)
    expect(keymap_code(session, W_MATRIX_POSITION) == USAGE_A, "the keyboard holds the imported W key")
    expect(session.profile_path(1).read_bytes() != on_disk, "Apply writes the imported profile")


@check
def unsaved_changes_are_offered(session):
    start_suite(session)
    profile_to_import(session, "Changed.profile")
    on_disk = session.profile_path(1).read_bytes()

    session.start_main()
    session.click("BUTTON_IMPORT")
    session.answer_file_dialog("Open", "Changed.profile")
    session.click("BUTTON_PROFILE_3")
    session.screenshot("warning_save_changes", session.warning())
    session.click_warning("BUTTON_CANCEL")
    session.wait_look(session.page_rect("MAIN", "BUTTON_PROFILE_3"), "down", "profile 3 to be selected")
    expect(session.profile_path(1).read_bytes() == on_disk, "declining writes nothing")
    expect(setting(session, "Profile") == "1", "declining saves nothing")


@check
def export_profile(session):
    start_suite(session)
    remap(session.profile(1), KEY_W, USAGE_A).save()
    exported = desktop(session) / "Exported.profile"
    exported.unlink(missing_ok=True)
    session.start_main()
    session.click("BUTTON_EXPORT")
    session.answer_file_dialog("Save As", "Exported.profile")
    wait_until(exported.exists, 10, "the exported file")
    expect(exported.read_bytes() == session.profile_path(1).read_bytes(), "the export is a copy of profile 1's file")

    # A file another program holds open cannot be replaced: the export says
    # so instead of failing silently, and the file stays as it was.
    _, locked = session.stand_in("Locked.profile", "Korvex_Locked_File_Holder")
    before = locked.read_bytes()
    session.click("BUTTON_EXPORT")
    session.wait_window_visible("Save As", 30)
    session.press("ctrl+a")
    session.type_text(windows_path(locked))
    session.press("Return")
    session.press("Return")  # the platform asks whether to replace the file
    session.screenshot("warning_export_failed", session.warning())
    session.click_warning("BUTTON_OK_3")
    expect(locked.read_bytes() == before, "the locked file keeps its contents")


# ---- languages ----

@check
def language_from_the_settings_menu(session):
    start_suite(session)
    session.start_main()
    apply_button = session.page_rect("MAIN", "BUTTON_APPLY")
    english = session.screen_bytes(apply_button)

    session.click("BUTTON_SETTING")
    wait_until(session.menu_shown, 10, "the settings menu")
    main_left, main_top, main_right, main_bottom = session.window_rect(MAIN_WINDOW)[:4]
    session.screenshot("settings_menu", (main_left, main_top, main_left + 420, main_top + 260))
    session.click_at(*session.page_point())  # a click on the page closes the menu
    wait_until(lambda: not session.menu_shown(), 10, "the menu to close")

    shots = {}
    for language in ("GERMAN", "FRENCH", "JAPANESE", "KOREAN", "CHINESE", "CHINESE_TRADITIONAL"):
        name = f"page_{language.lower()}"
        session.choose_from_menu(language)
        wait_until(lambda: setting(session, "Language") == str(LANGUAGE_CODES[language]), 10,
                   f"config.ini to store {language}")
        wait_until(lambda: session.screen_bytes(apply_button) not in [english, *shots.values()], 10,
                   f"the Apply caption in {language}")
        session.move_to(5, 5)
        session.wait_painted()
        shots[language] = session.screen_bytes(apply_button)
        session.screenshot(name, (main_left, main_top, main_right, main_bottom))


# ---- the keyboard going away, and no keyboard at all ----

@check
def unplugging_closes_the_window(session):
    start_suite(session)
    main = session.start_main()
    session.vkb("unplug")
    main.wait_exit(30)


@check
def no_device_shows_the_warning(session):
    session.unregister_device()
    main = session.start_main(wait_page=False)
    session.wait_window_visible(MAIN_WARNING_WINDOW, 30)
    rect = session.window_rect(MAIN_WARNING_WINDOW)[:4]
    session.wait_picture(rect, session.main_warning_picture(), (0, 0, rect[2] - rect[0], rect[3] - rect[1]),
                         "the warning to be painted")
    session.screenshot("main_no_device_warning", rect)
    expect(not session.page_shown(), "no settings page is shown behind the warning")
    session.press("Return")
    main.wait_exit(20)


def main():
    return run_check(__doc__, check, lambda args: SuiteSession(args.dist, args.helpers, args.screenshots))


if __name__ == "__main__":
    sys.exit(main())
