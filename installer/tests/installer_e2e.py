#!/usr/bin/env python3
"""The installer under Wine, in a prefix of its own that nothing else has
touched: a silent install, the suite running from the installed folder, a
second install over it, and a silent uninstall.

    installer_e2e.py --dist DIR --helpers DIR [--screenshots DIR] install_upgrade_uninstall

KorvexSetup.exe is taken from beside DIR (the build tree). Needs WINEPREFIX
naming a fresh prefix and DISPLAY (run_installer_e2e.sh sets both up).
"""

import re
import subprocess
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # nothing lands in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))
from check_runner import Checks, expect, run_check  # noqa: E402
from service_harness import (  # noqa: E402
    SERVICE_WINDOW, TRAY_WINDOW, ServiceSession, Timeout, macro_document, wait_until, write_utf16)

check = Checks()

MAIN_WINDOW = "Korvex"
PAGE_WINDOW = "Korvex"
NO_KEYBOARD_WARNING = "RavikWaning"
PROGRAMS = ("Korvex.exe", "KorvexHid.exe", "Beaconet.exe")
DEVICE_KEY = r"HKLM\Software\Korvex\Korvex"
PRODUCT_KEY = r"HKLM\Software\Korvex"
RUN_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Run"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvex"
INSTALLED_WINDOWS = r"C:\Program Files\Korvex"


class InstallerSession(ServiceSession):
    def __init__(self, args):
        super().__init__(args.dist, args.helpers)
        self.setup = self.dist.parent / "KorvexSetup.exe"
        self.screenshots = Path(args.screenshots)
        self.installed = self.prefix / "drive_c" / "Program Files" / "Korvex"
        self.shortcut = (self.prefix / "drive_c" / "ProgramData" / "Microsoft" / "Windows" / "Start Menu" /
                         "Programs" / "Korvex.lnk")

    def run_setup(self, program, *args, timeout=180):
        started = time.monotonic()
        process = self.start(program, *args)
        process.wait_exit(timeout)
        return time.monotonic() - started

    def reg_value(self, key, name):
        """The registry value's data as `reg query` prints it, or None."""
        result = self._reg("query", key, "/v", name)
        for line in result.stdout.splitlines() if result.returncode == 0 else []:
            match = re.match(r"\s+(.+?) {4}REG_\w+ {4}(.*)$", line)
            if match and match.group(1) == name:
                return match.group(2)
        return None

    def key_exists(self, key):
        return self._reg("query", key).returncode == 0

    def _reg(self, *args):
        return subprocess.run(["wine", "reg", *args], env=self.env, capture_output=True, text=True, cwd="/")

    def screenshot(self, name):
        self.screenshots.mkdir(parents=True, exist_ok=True)
        subprocess.run(["import", "-display", self.env["DISPLAY"], "-window", "root",
                        str(self.screenshots / f"{name}.png")], check=True)

    def page_shown(self):
        result = self.helper("KorvexPost", "children", MAIN_WINDOW)
        return result.returncode == 0 and any(line.split("\t")[-1] == PAGE_WINDOW
                                              for line in result.stdout.splitlines())


def expect_installed(s):
    product = {p.relative_to(s.dist) for p in s.dist.rglob("*") if p.is_file()} - {Path("KorvexVkb.exe")}
    installed = {p.relative_to(s.installed) for p in s.installed.rglob("*") if p.is_file()}
    expect(installed == product | {Path("Uninstall.exe")},
           f"not installed: {sorted(map(str, product - installed))[:5]}, "
           f"not of the product: {sorted(map(str, installed - product))[:5]}")
    expect(all((s.installed / name).is_file() for name in (*PROGRAMS, "Setting.dll", "Usbwarden.dll")),
           "a program is missing from the product folder")
    expect(s.reg_value(DEVICE_KEY, "Path") == INSTALLED_WINDOWS, f"device Path {s.reg_value(DEVICE_KEY, 'Path')}")
    for name, value in (("Dll", "Setting.dll"), ("Name", "Korvex"), ("DeviceType", "Keyboard"),
                        ("Software Version", "1.0.0")):
        expect(s.reg_value(DEVICE_KEY, name) == value, f"device {name}: {s.reg_value(DEVICE_KEY, name)!r}")
    expect(s.reg_value(RUN_KEY, "Korvex") == f'"{INSTALLED_WINDOWS}\\KorvexHid.exe"',
           f"Run entry {s.reg_value(RUN_KEY, 'Korvex')!r}")
    for name in ("DisplayName", "DisplayVersion", "Publisher", "DisplayIcon", "UninstallString", "EstimatedSize"):
        expect(s.reg_value(UNINSTALL_KEY, name), f"Apps and Features entry lacks {name}")
    expect(s.shortcut.is_file(), "no Start menu shortcut")


def expect_suite_runs(s, screenshot):
    """The service that setup started takes the virtual keyboard, starts the
    tray program, and Korvex.exe from the installed folder shows the page."""
    s.wait_window(SERVICE_WINDOW, 30)
    s.wait_plugged()
    s.wait_window(TRAY_WINDOW, 20)
    s.main = s.start(s.installed / "Korvex.exe")
    s.wait_window_visible(MAIN_WINDOW, 30)
    wait_until(s.page_shown, 30, "the settings page in the main window")
    if screenshot:
        s.screenshot(screenshot)


@check
def install_upgrade_uninstall(s):
    expect(not s.installed.exists() and not s.key_exists(DEVICE_KEY), "the prefix is not fresh")
    seconds = s.run_setup(s.setup, "/S")
    print(f"silent install: {seconds:.1f} s, setup {s.setup.stat().st_size / 1e6:.1f} MB")
    expect_installed(s)
    expect_suite_runs(s, "installer-suite-from-installed-folder")

    # The user's own data, which no installer run may touch.
    macro = s.data / "Macros" / "Mine.macro"
    macro.parent.mkdir(parents=True, exist_ok=True)
    write_utf16(macro, macro_document("Mine", 1, [(0x10, 0x00, 0x04)]))
    user_bytes = {p: p.read_bytes() for p in (macro, *sorted((s.data / "Profiles").glob("*.profile")))}
    expect(len(user_bytes) > 1, "the service wrote no profiles")
    # A damaged file of the product, which the upgrade must replace.
    (s.installed / "Skins.xml").write_bytes(b"damaged")

    seconds = s.run_setup(s.setup, "/S")
    print(f"install over the installed version: {seconds:.1f} s")
    expect(not s.main.running(), "the upgrade left the running Korvex.exe")
    expect(s.installed.joinpath("Skins.xml").read_bytes() == s.dist.joinpath("Skins.xml").read_bytes(),
           "the upgrade did not replace the product's files")
    expect_installed(s)
    expect_suite_runs(s, None)
    expect(all(p.read_bytes() == data for p, data in user_bytes.items()), "the upgrade changed the user's data")

    # Korvex.exe without a keyboard: its warning holds it, behind a hidden main window.
    s.vkb("unplug")
    s.main.wait_exit(30)
    s.main = s.start(s.installed / "Korvex.exe")
    s.wait_window_visible(NO_KEYBOARD_WARNING, 30)

    started = time.monotonic()
    s.run_setup(s.installed / "Uninstall.exe", "/S")
    # The uninstaller runs on from a copy of itself in the temporary folder.
    wait_until(lambda: not s.installed.exists() and not s.key_exists(UNINSTALL_KEY), 120,
               "the uninstaller to remove the program folder")
    print(f"silent uninstall: {time.monotonic() - started:.1f} s")
    expect(not s.key_exists(DEVICE_KEY) and not s.key_exists(PRODUCT_KEY), "the device key is left")
    expect(s.reg_value(RUN_KEY, "Korvex") is None, "the Run entry is left")
    expect(not s.shortcut.exists(), "the Start menu shortcut is left")
    expect(not s.running_programs(*PROGRAMS), f"still running: {s.running_programs(*PROGRAMS)}")
    expect(all(p.read_bytes() == data for p, data in user_bytes.items()), "the uninstaller changed the user's data")


def main():
    return run_check(__doc__, check, InstallerSession)


if __name__ == "__main__":
    sys.exit(main())
