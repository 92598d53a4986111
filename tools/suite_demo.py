#!/usr/bin/env python3
"""Runs the whole suite with the virtual keyboard (run.sh's second half):
the device service KorvexHid.exe, then the main program Korvex.exe with the
settings page.

    suite_demo.py --dist DIR --helpers DIR --user        on the user's display:
                                                         ends when the user
                                                         closes the main window
    suite_demo.py --dist DIR --helpers DIR --tour DIR    a short scripted tour
                                                         that saves screenshots
                                                         in DIR

With --user the suite works in the prefix's own data folder, so settings
made there are kept for the next run; the tour works in a data folder of its
own and puts the prefix's back as it was. The product folder is registered as
the Korvex device, as an installer would, while the suite runs (a device
that was registered before is left as it is).
"""

import argparse
import colorsys
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing lands in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "e2e"))
from service_harness import PROGRESS_WINDOW, SERVICE_WINDOW, Timeout, wait_until  # noqa: E402
from suite_harness import LANGUAGE_CODES, MAIN_WINDOW, SuiteSession  # noqa: E402
from vkb_lights_e2e import LIGHTS_WINDOW, window_pixels  # noqa: E402

KEY_COUNT = 111
FUNCTION_SINGLE_KEY, FUNCTION_DISABLE = 0x1D1, 0x1D3
KEY_W, KEY_A, KEY_S, KEY_D, KEY_CAPS_LOCK, KEY_E = 39, 59, 60, 61, 58, 40


def rainbow(index):
    """0x00BBGGRR of a hue that runs once across the keys."""
    r, g, b = colorsys.hsv_to_rgb(index / KEY_COUNT, 1.0, 1.0)
    return int(r * 255) | int(g * 255) << 8 | int(b * 255) << 16


def prepare_gaming_profile(session):
    """Profile 1 as a player might leave it: W, A, S, D remapped to the
    arrows, Caps Lock off, a colour per key."""
    profile = session.profile(1)
    for key in range(KEY_COUNT):
        profile.set_key(key, coLightRGB=rainbow(key))
    for key, usage in ((KEY_W, 0x52), (KEY_A, 0x50), (KEY_S, 0x51), (KEY_D, 0x4F)):
        profile.set_key(key, bySelFunc=1, byBtnFun=FUNCTION_SINGLE_KEY, byKeyNumber=usage)
    profile.set_key(KEY_CAPS_LOCK, bySelFunc=0x51, byBtnFun=FUNCTION_DISABLE)
    profile.set_lighting(byLightEffect=19, byLightBright=4)
    profile.save()


def shoot(session, name):
    session.wait_painted()
    path = session.screenshot(name, session.window_rect(MAIN_WINDOW)[:4])
    print(f"  {path}")


def open_lights_window(session):
    """KorvexVkb show: the virtual keyboard's lights, beside the suite."""
    session.start(session.dist / "KorvexVkb.exe", "show", log=session.work / "lights-output.txt")
    session.wait_window_visible(LIGHTS_WINDOW, 20)


def tour(session):
    prepare_gaming_profile(session)
    session.start_main()
    open_lights_window(session)
    print("The settings page, profile 1 with W, A, S, D remapped and Caps Lock turned off:")
    shoot(session, "run_page")

    left, top, right, bottom = session.key_rect(KEY_E)
    session.move_to((left + right) // 2, (top + bottom) // 2)
    print("The pointer over a key:")
    shoot(session, "run_key_hover")
    session.move_to(5, 5)

    session.click("BUTTON_SETTING")
    wait_until(session.menu_shown, 10, "the settings menu")
    print("The settings menu:")
    shoot(session, "run_settings_menu")
    session.click_at(*session.page_point())
    wait_until(lambda: not session.menu_shown(), 10, "the menu to close")

    for item, name in (("GERMAN", "run_page_german"), ("JAPANESE", "run_page_japanese"),
                       ("ENGLISH", None)):
        session.choose_from_menu(item)
        code = str(LANGUAGE_CODES[item])
        wait_until(lambda: session.config().get("Setting", {}).get("Language") == code, 10, f"the page in {item}")
        if name:
            print(f"The page in {item.title()}:")
            shoot(session, name)

    session.click("BUTTON_PROFILE_0")
    print("PC mode (the keys keep their own functions):")
    shoot(session, "run_pc_mode")

    session.click("BUTTON_PROFILE_1")
    # The keyboard shows the colours of its own current profile: switch it to
    # profile 1 too, so the lights window shows what the Apply sends.
    session.vkb("profile", 1)
    wait_until(lambda: session.config()["Setting"].get("Profile") == "1", 10, "the keyboard on profile 1")
    session.click("BUTTON_APPLY")
    session.wait_window_visible(PROGRESS_WINDOW, 30)
    print("Apply: the device service downloads profile 1 to the keyboard:")
    wait_until(lambda: any(r["bytes"][:2] == [0x0A, 0x0C] for r in session.report_log()), 60,
               "the key colours to be sent")
    print(f"  {session.screenshot('run_progress_window')}")
    session.wait_window_gone(PROGRESS_WINDOW, 90)
    keymap = session.keyboard()["keymap"]
    print(f"  the keyboard's W key now sends 0x{keymap[2 * 23 + 3]:02X} (the up arrow, 0x52)")
    first_key = tuple(int(c) for c in rainbow(0).to_bytes(3, "little"))
    wait_until(lambda: first_key in window_pixels(session), 20, "the lights window to show the key colours")
    print("The virtual keyboard's lights (KorvexVkb show) after the download:")
    print(f"  {session.screenshot('run_vkb_lights', session.window_rect(LIGHTS_WINDOW)[:4])}")

    session.click("BUTTON_CLOSE")
    session.main.wait_exit(20)
    print("The main window was closed.")


def user_run(session):
    session.start_main()
    open_lights_window(session)
    print(f"The virtual keyboard's lights are in the window \"{LIGHTS_WINDOW}\".")
    print(f"Korvex is on display {session.env['DISPLAY']}. Close its window to end.")
    while session.main.running():
        try:
            session.main.wait_exit(3600)
        except Timeout:
            pass


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--dist", required=True)
    parser.add_argument("--helpers", required=True)
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--user", action="store_true", help="on the user's display, until the window is closed")
    mode.add_argument("--tour", metavar="DIR", help="a scripted tour that saves screenshots in DIR")
    args = parser.parse_args()
    screenshots = Path(args.tour or "build/screenshots").resolve()
    try:
        with SuiteSession(args.dist, args.helpers, screenshots, scratch=not args.user) as session:
            session.remove_work_folder_at_exit = True
            print("Starting the device service KorvexHid.exe with the virtual keyboard...")
            session.start_service()
            session.wait_plugged()
            print(f"  service window \"{SERVICE_WINDOW}\" ready, the virtual keyboard is plugged in")
            print("Starting Korvex.exe...")
            if args.user:
                user_run(session)
            else:
                tour(session)
    except (AssertionError, Timeout) as failure:
        print(f"suite_demo: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
