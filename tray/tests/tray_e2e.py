#!/usr/bin/env python3
"""End-to-end checks of the tray program Beaconet.exe under Wine, started
from the product folder and used with the pointer on its icon in the
notification area. One check per run:

    tray_e2e.py --dist DIR --helpers DIR [--screenshots DIR] CHECK

Needs WINEPREFIX and DISPLAY (tools/wine-env.sh's korvex_wine_up). The menu
and the plug balloon are saved as screenshots in English, German and
Japanese for people to judge.
"""

import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing lands in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))
from check_runner import Checks, expect, run_check  # noqa: E402
from service_harness import TRAY_WINDOW, WM_CLOSE, WM_HID_DEVICE_CHANGE, wait_until, write_utf16  # noqa: E402
from suite_harness import SuiteSession  # noqa: E402

check = Checks()

# Wine's stand-in for the taskbar's notification area when the desktop has
# none of its own; our icon is its first.
NOTIFICATION_AREA = "Wine System Tray"
# The part of the screen that shows the notification area, its balloons and
# the icon's menu.
TRAY_CORNER = (0, 0, 640, 260)
LANGUAGES = {"english": 101, "german": 102, "japanese": 104}


def write_config(session, language, plugged=0):
    session.data.mkdir(parents=True, exist_ok=True)
    write_utf16(session.data / "config.ini",
                f"[Setting]\r\nPlug={plugged}\r\nProfile=2\r\nLanguage={language}\r\n"
                "[ProfileData]\r\nMode_3=2\r\n[MyXlistIconInfo2]\r\nProfileName=Raid & Dungeon\r\n")


def start_tray(session):
    tray = session.start(session.dist / "Beaconet.exe")
    session.wait_window(TRAY_WINDOW, 20)
    session.wait_window(NOTIFICATION_AREA, 20)
    return tray


def icon_point(session):
    left, top, right, bottom, _ = session.window_rect(NOTIFICATION_AREA)
    return left + 12, bottom - 12


def wait_changed(session, before, what):
    wait_until(lambda: session.screen_bytes(TRAY_CORNER) != before, 15, what)
    session.wait_still(TRAY_CORNER)


@check
def second_copy_ends_at_once(s):
    write_config(s, 101)
    first = start_tray(s)
    second = s.start(s.dist / "Beaconet.exe")
    expect(second.wait_exit(20) == 0, "the second copy did not end cleanly")
    expect(s.window_count(TRAY_WINDOW) == 1 and first.running(), "the first copy did not stay alone")
    s.post(TRAY_WINDOW, WM_CLOSE)
    expect(first.wait_exit(20) == 0, "the tray program did not end on WM_CLOSE")


def open_menu(session):
    """Opens the icon's menu with the secondary button; returns its rectangle."""
    x, y = icon_point(session)
    before = session.screen_bytes(TRAY_CORNER)
    session.move_to(x, y)
    subprocess.run(["xdotool", "click", "3"], env=session.env, check=True)
    wait_changed(session, before, "the icon's menu")
    # The menu opens at the pointer; the window there is the menu.
    found = session.helper("KorvexPost", "at", x + 20, y + 10).stdout.split("\t")
    expect(len(found) >= 2, "no menu at the pointer")
    return tuple(int(n) for n in found[1].split())


@check
def menu_and_plug_balloon_in_three_languages(s):
    for name, language in LANGUAGES.items():
        write_config(s, language)
        tray = start_tray(s)
        s.move_to(400, 400)
        s.wait_still(TRAY_CORNER)

        open_menu(s)
        s.screenshot(f"tray-menu-{name}", TRAY_CORNER)
        s.click_at(600, 600)  # elsewhere: the menu closes without a command
        s.wait_still(TRAY_CORNER)
        expect(tray.running(), "closing the menu ended the tray program")

        # The balloon shows below the notification area.
        below = (0, 50, 640, 260)
        before = s.screen_bytes(below)
        s.post(TRAY_WINDOW, WM_HID_DEVICE_CHANGE, 1, 0)
        wait_until(lambda: s.screen_bytes(below) != before, 15, "the plug balloon")
        s.wait_still(TRAY_CORNER)
        s.screenshot(f"tray-balloon-{name}", TRAY_CORNER)
        s.click_at(600, 600)

        if name == "english":
            # The menu's last line: exit.
            left, top, right, bottom = open_menu(s)
            s.click_at(left + 30, bottom - 12)
        else:
            s.post(TRAY_WINDOW, WM_CLOSE)
        expect(tray.wait_exit(20) == 0, "the tray program did not end")


def main():
    return run_check(__doc__, check, lambda args: SuiteSession(args.dist, args.helpers, args.screenshots))


if __name__ == "__main__":
    sys.exit(main())
