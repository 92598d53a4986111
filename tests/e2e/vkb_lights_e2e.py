#!/usr/bin/env python3
"""End-to-end checks of the virtual keyboard's lights window (`KorvexVkb
show`) under Wine: the device service downloads lighting to the virtual
keyboard and the window, open beside it, shows what the keyboard holds.

    vkb_lights_e2e.py --dist DIR --helpers DIR [--screenshots DIR] CHECK

Needs WINEPREFIX and DISPLAY (tools/wine-env.sh's korvex_wine_up).
"""

import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing lands in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
from check_runner import Checks, expect, run_check  # noqa: E402
from service_harness import PROGRESS_WINDOW, SERVICE_WINDOW, WM_HID_APPLY_LIGHTING, wait_until  # noqa: E402
from suite_harness import SuiteSession  # noqa: E402

check = Checks()

LIGHTS_WINDOW = "Korvex keyboard lights"
# 0x00BBGGRR as the profile stores colours, and the RGB the screen shows.
RED, GREEN, BLUE, AMBER = 0x0000FF, 0x00FF00, 0xFF0000, 0x0080FF
SCREEN = {RED: (255, 0, 0), GREEN: (0, 255, 0), BLUE: (0, 0, 255), AMBER: (255, 128, 0)}
KEY_ESC, KEY_PAUSE, KEY_GRAVE = 0, 15, 16
# A key at three quarters of the page's 48-pixel caps: about 36 by 36 pixels.
KEY_PIXELS = 600


def apply_lighting(session):
    session.post(SERVICE_WINDOW, WM_HID_APPLY_LIGHTING, 1)
    session.wait_window_visible(PROGRESS_WINDOW, 20)
    session.wait_window_gone(PROGRESS_WINDOW, 30)


def window_pixels(session):
    """{(r, g, b): [(x, y), ...]} of the lights window's area on the screen
    (x and y from the window's top left corner)."""
    left, top, right, bottom, visible = session.window_rect(LIGHTS_WINDOW)
    expect(visible, "the lights window is not visible")
    data = session.screen_bytes((left, top, right, bottom))
    width = right - left
    found = {}
    for i in range(0, len(data), 3):
        found.setdefault(tuple(data[i:i + 3]), []).append(((i // 3) % width, (i // 3) // width))
    return found


def centre(points):
    return (sum(x for x, _ in points) / len(points), sum(y for _, y in points) / len(points))


@check
def the_window_follows_lighting_downloads(session):
    session.start_service()
    session.wait_plugged()
    session.start(session.dist / "KorvexVkb.exe", "show", log=session.work / "show-output.txt")
    session.wait_window_visible(LIGHTS_WINDOW, 20)
    # The window shows the keyboard's current profile: profile 1, as the
    # page's would be.
    session.vkb("profile", 1)
    wait_until(lambda: session.config()["Setting"].get("Profile") == "1", 10, "the service to follow to profile 1")

    # Effect 19: three keys in colours of their own, the rest amber.
    profile = session.profile(1)
    for key in range(111):
        profile.set_key(key, coLightRGB=AMBER)
    (profile.set_key(KEY_ESC, coLightRGB=RED).set_key(KEY_PAUSE, coLightRGB=GREEN)
     .set_key(KEY_GRAVE, coLightRGB=BLUE).set_lighting(byLightEffect=19, byLightBright=3).save())
    apply_lighting(session)
    keyboard = session.keyboard()
    expect(keyboard["lighting"]["effect"] == 19, f"the keyboard holds {keyboard['lighting']}")

    def shows_the_key_colours():
        pixels = window_pixels(session)
        return all(len(pixels.get(SCREEN[c], [])) >= KEY_PIXELS for c in (RED, GREEN, BLUE)) and \
            len(pixels.get(SCREEN[AMBER], [])) >= 100 * KEY_PIXELS
    wait_until(shows_the_key_colours, 20, "the window to show the key colours")
    pixels = window_pixels(session)
    for colour in (RED, GREEN, BLUE):
        expect(len(pixels[SCREEN[colour]]) < 2 * KEY_PIXELS, f"more than one key shows {SCREEN[colour]}")
    esc, pause, grave = (centre(pixels[SCREEN[c]]) for c in (RED, GREEN, BLUE))
    expect(esc[0] < pause[0] and abs(esc[1] - pause[1]) < 5, f"Esc at {esc} is not left of Pause at {pause}")
    expect(abs(esc[0] - grave[0]) < 10 and esc[1] < grave[1], f"Esc at {esc} is not above ` at {grave}")
    print(f"  {session.screenshot('vkb_lights_per_key', session.window_rect(LIGHTS_WINDOW)[:4])}")

    # Effect 16: every key in the effect colour; the per-key colours are gone.
    session.profile(1).set_lighting(byLightEffect=16, byLightColor=GREEN, byLightBright=2).save()
    apply_lighting(session)
    wait_until(lambda: len(window_pixels(session).get(SCREEN[GREEN], [])) >= 100 * KEY_PIXELS, 20,
               "the window to show every key in the effect colour")
    pixels = window_pixels(session)
    expect(not any(SCREEN[c] in pixels for c in (RED, BLUE, AMBER)), "a per-key colour is still shown")
    print(f"  {session.screenshot('vkb_lights_one_colour', session.window_rect(LIGHTS_WINDOW)[:4])}")


def main():
    return run_check(__doc__, check, lambda args: SuiteSession(args.dist, args.helpers, args.screenshots))


if __name__ == "__main__":
    sys.exit(main())
