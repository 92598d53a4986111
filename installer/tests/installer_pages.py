#!/usr/bin/env python3
"""Screenshots of the installer's and the uninstaller's pages, for people to
judge, in English, German and Japanese: each page is shown, saved and left
with the Enter key (Next, Install, Finish; the uninstaller's confirmation,
components and end pages).

    installer_pages.py SETUP.exe SCREENSHOT_DIR

Needs WINEPREFIX naming a scratch prefix (setup really installs into it) and
DISPLAY; run it through run_installer_e2e.sh, which makes both:

    installer/tests/run_installer_e2e.sh build/win/installer-pages \\
        installer/tests/installer_pages.py build/win/KorvexSetup.exe build/screenshots
"""

import os
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing lands in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))
from service_harness import WineProcess, wait_until  # noqa: E402

LANGUAGES = {"english": "en_US.UTF-8", "german": "de_DE.UTF-8", "japanese": "ja_JP.UTF-8"}
JAPANESE_UI_FACES = ("MS UI Gothic", "MS PGothic", "MS Gothic", "ＭＳ Ｐゴシック", "ＭＳ ゴシック")
INSTALLER_PAGES = ("welcome", "folder", "finish")
UNINSTALLER_PAGES = ("confirm", "components", "done")


def screen(env):
    return subprocess.run(["import", "-display", env["DISPLAY"], "-window", "root", "rgb:-"], capture_output=True,
                          check=True).stdout


def wait_still(env):
    """The screen has changed and then stopped changing: the next page is painted."""
    previous = [None]

    def still():
        now = screen(env)
        same = now == previous[0]
        previous[0] = now
        return same

    wait_until(still, 30, "the page to be painted", interval=0.3)


def walk_pages(env, pages, prefix, folder, first_shown=False):
    """Saves each page once it is painted and leaves it with Enter.
    `first_shown`: the first page is on the screen already."""
    shown = None if first_shown else screen(env)
    for page in pages:
        wait_until(lambda: screen(env) != shown, 60, f"the {page} page", interval=0.3)
        wait_still(env)
        shown = screen(env)
        subprocess.run(["import", "-display", env["DISPLAY"], "-window", "root",
                        str(folder / f"{prefix}-{page}.png")], check=True)
        subprocess.run(["xdotool", "key", "Return"], env=env, check=True)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    setup, folder = Path(sys.argv[1]).resolve(), Path(sys.argv[2])
    post = setup.parent / "e2e-helpers" / "KorvexPost.exe"
    folder.mkdir(parents=True, exist_ok=True)
    uninstaller = Path(os.environ["WINEPREFIX"]) / "drive_c" / "Program Files" / "Korvex" / "Uninstall.exe"
    # Japanese Windows draws dialogs and captions in these faces, which Wine
    # lacks: Noto Sans CJK stands in, as Liberation Sans does for Arial.
    for face in JAPANESE_UI_FACES:
        subprocess.run(["wine", "reg", "add", r"HKCU\Software\Wine\Fonts\Replacements", "/v", face, "/d",
                        "Noto Sans CJK JP", "/f"], capture_output=True, check=True, cwd="/")
    for name, locale in LANGUAGES.items():
        env = dict(os.environ, LANG=locale, LC_ALL=locale, KORVEX_KEYBOARD="virtual")
        setup_process = WineProcess([setup], env)
        walk_pages(env, INSTALLER_PAGES, f"installer-{name}", folder)
        setup_process.wait_exit(60)
        # Finish opened Korvex; close it so the uninstaller's pages are seen alone.
        subprocess.run(["wine", str(post), "wait", "Korvex", "30000"], env=env, check=True)

        def closed():
            # Without a keyboard recorded yet the main program shows its warning,
            # which holds it until closed; a close that arrives while the main
            # window is still being built is lost: ask again.
            for window in ("RavikWaning", "Korvex"):
                subprocess.run(["wine", str(post), "post", window, "16"], env=env)
            return subprocess.run(["wine", str(post), "wait-gone", "Korvex", "3000"], env=env).returncode == 0

        wait_until(closed, 60, "Korvex to close")
        # The uninstaller goes on as a copy of itself in the temporary folder;
        # its last page shows once the files are gone.
        WineProcess([uninstaller], env)
        walk_pages(env, UNINSTALLER_PAGES[:-1], f"uninstaller-{name}", folder)
        wait_until(lambda: not uninstaller.exists(), 120, "the uninstaller to finish")
        walk_pages(env, UNINSTALLER_PAGES[-1:], f"uninstaller-{name}", folder, first_shown=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
