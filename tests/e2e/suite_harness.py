"""What the end-to-end checks of the whole suite act through: the device
service and the main program Korvex.exe with the settings page, driven with
real pointer clicks at the skin's rectangles and real key presses.

Builds on service_harness: the service runs with the virtual keyboard in a
data folder of the session's own. The session registers the product folder
as the Korvex device (as an installer would) for its duration.
"""

import re
import subprocess
from pathlib import Path

from service_harness import ServiceSession, Timeout, read_utf16, wait_until

MAIN_WINDOW = "Korvex"
PAGE_WINDOW = "Korvex"
WARNING_WINDOW = "Strelna_Warning"
MAIN_WARNING_WINDOW = "RavikWaning"
TOOLS = Path(__file__).resolve().parents[2] / "tools"
DEVICE_KEY = "HKLM\\Software\\Korvex\\Korvex"

# Identifiers of the settings menu's items, in the order they are listed.
MENU_ITEMS = ["IMPORT", "EXPORT", "ENGLISH", "CHINESE", "GERMAN", "FRENCH", "JAPANESE", "KOREAN",
              "CHINESE_TRADITIONAL"]
MENU_ROW_HEIGHT = 18
MENU_VISIBLE_ROWS = 8
# Language codes of the string files.
LANGUAGE_CODES = {"ENGLISH": 101, "GERMAN": 102, "FRENCH": 103, "JAPANESE": 104, "KOREAN": 105, "CHINESE": 106,
                  "CHINESE_TRADITIONAL": 107}
HIDDEN_KEYS = (92, 96, 108)
KEY_COUNT = 111
# The page's state pictures, by the state a control shows.
PAGE_STATE_PICTURES = {"normal": "MAIN_NORMAL", "over": "MAIN_OVER", "down": "MAIN_DOWN",
                       "disabled": "MAIN_DISABLE", "assigned": "MAIN_SET"}
# Two pictures look alike when this share of their pixels match within
# PIXEL_TOLERANCE (the sum of the three channels' differences): decoders and
# text smoothing differ by a few levels, while two states of a control differ
# in most of its pixels.
LOOK_AGREEMENT = 0.9
PIXEL_TOLERANCE = 24


def looks_alike(rgb, expected):
    """Whether two RGB pictures of the same size look alike."""
    pixels = len(expected) // 3
    if len(rgb) != len(expected) or not pixels:
        return False
    matching = sum(1 for i in range(0, 3 * pixels, 3)
                   if abs(rgb[i] - expected[i]) + abs(rgb[i + 1] - expected[i + 1])
                   + abs(rgb[i + 2] - expected[i + 2]) <= PIXEL_TOLERANCE)
    return matching >= LOOK_AGREEMENT * pixels


def parse_skin_rect(value):
    """(left, top, right, bottom, flag) of "id,left,top,width,height,tip,flag"."""
    fields = value.split(",")
    left, top, width, height = (int(f) for f in fields[1:5])
    return left, top, left + width, top + height, "TRUE" in value


def skin_sections(path):
    """Like skin_document, but for a file whose root holds the sections."""
    text = read_utf16(path)
    root = re.search(r"<(\w+)>(.*)</\1>", text, re.S).group(2)
    return {name: dict(re.findall(r"<([A-Za-z_0-9]+)>([^<]*)</\1>", body))
            for name, body in re.findall(r"<([A-Za-z_0-9]+)>(.*?)</\1>", root, re.S)}


class ChildWindow:
    def __init__(self, line):
        handle, parent, rect, visible, enabled, *text = line.split("\t")
        self.handle, self.parent = handle, parent
        self.rect = tuple(int(n) for n in rect.split())
        self.visible, self.enabled = visible == "1", enabled == "1"
        self.text = text[0] if text else ""


class SuiteSession(ServiceSession):
    """A service session plus the main program, registered as the device."""

    def __init__(self, dist, helpers, screenshots, work=None, scratch=True):
        super().__init__(dist, helpers, work, scratch)
        self.screenshots = Path(screenshots)
        self.buttons = skin_sections(self.dist / "Buttons.xml")
        self.skins = skin_sections(self.dist / "Skins.xml")
        self._crops = {}
        self.keys = skin_sections(self.dist / "KeyboardButtons.xml")["KEYBOARD"]
        self._registered_here = False
        self.main = None
        self._origin = None

    def __enter__(self):
        super().__enter__()
        existed = self._reg("query", DEVICE_KEY).returncode == 0
        if not existed:
            self.register_device()
            self._registered_here = True
        return self

    def __exit__(self, *exc):
        try:
            if self.main and self.main.running():
                self.post(MAIN_WINDOW, 0x0010, check=False)
                try:
                    self.main.wait_exit(15)
                except Timeout:
                    pass
        finally:
            if self._registered_here:
                self.unregister_device()
            return super().__exit__(*exc)

    # ---- registration ----

    def _reg(self, *args):
        return subprocess.run(["wine", "reg", *args], env=self.env, capture_output=True, cwd="/")

    def register_device(self):
        # A failure raises with the script's own message (check_runner prints it).
        subprocess.run(["bash", str(TOOLS / "register-device.sh"), str(self.dist)], env=self.env, check=True,
                       capture_output=True, text=True)

    def unregister_device(self):
        subprocess.run(["bash", str(TOOLS / "register-device.sh"), "--unregister"], env=self.env,
                       capture_output=True)

    # ---- the main program ----

    def start_main(self, wait_page=True):
        self.main = self.start(self.dist / "Korvex.exe", log=self.work / "korvex-output.txt")
        self._origin = None
        if wait_page:
            self.wait_window_visible(MAIN_WINDOW, 30)
            wait_until(lambda: len(self.key_buttons(allow_missing=True)) == KEY_COUNT, 30,
                       "the page's key buttons")
            self.wait_painted()
        return self.main

    def page_shown(self):
        """Whether a main window with its settings page is on the screen."""
        rect = self.window_rect(MAIN_WINDOW)
        return bool(rect and rect[4] and any(c.text == PAGE_WINDOW for c in self.children()))

    def origin(self):
        """Screen position of the page (it fills the main window from its
        corner). The main window does not move while it runs: found once per
        start of the main program."""
        if not self._origin:
            rect = self.window_rect(MAIN_WINDOW)
            if not rect:
                raise AssertionError("no main window")
            self._origin = rect[0], rect[1]
        return self._origin

    def children(self, window=MAIN_WINDOW):
        result = self.helper("KorvexPost", "children", window)
        return [ChildWindow(line) for line in result.stdout.splitlines() if line.count("\t") >= 5]

    def page_rect(self, section, key):
        left, top, right, bottom, _ = parse_skin_rect(self.buttons[section][key])
        x, y = self.origin()
        return left + x, top + y, right + x, bottom + y

    def key_rect(self, index, origin=None):
        left, top, right, bottom, _ = parse_skin_rect(self.keys[f"BUTTON_{index + 1}"])
        x, y = origin or self.origin()
        return left + x, top + y, right + x, bottom + y

    def key_buttons(self, allow_missing=False):
        """{key index: ChildWindow} of the key buttons, found by their rectangles."""
        by_rect = {c.rect: c for c in self.children()}
        origin = self.origin()
        found = {}
        for index in range(KEY_COUNT):
            child = by_rect.get(self.key_rect(index, origin))
            if child:
                found[index] = child
            elif not allow_missing:
                raise AssertionError(f"no button at key {index}'s rectangle")
        return found

    def button(self, key, section="MAIN"):
        rect = self.page_rect(section, key)
        for child in self.children():
            if child.rect == rect:
                return child
        raise AssertionError(f"no button at {key}'s rectangle")

    # ---- input ----

    def pointer(self):
        """The pointer's screen position."""
        location = subprocess.run(["xdotool", "getmouselocation"], env=self.env, capture_output=True, text=True,
                                  check=True).stdout
        fields = dict(field.split(":", 1) for field in location.split())
        return int(fields["x"]), int(fields["y"])

    def move_to(self, x, y):
        # xdotool's --sync waits until the pointer has moved: asked to move it
        # where it already is, it waits for about 17 s.
        if self.pointer() != (x, y):
            subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y)], env=self.env, check=True)

    def click_at(self, x, y):
        """A real click: the pointer moves there, presses and releases, then
        leaves, so the next click on the same spot is not a double click."""
        self.move_to(x, y)
        subprocess.run(["xdotool", "click", "1"], env=self.env, check=True)
        self.move_to(5, 5)

    def click_rect(self, rect):
        left, top, right, bottom = rect
        self.click_at((left + right) // 2, (top + bottom) // 2)

    def click(self, key, section="MAIN"):
        self.click_rect(self.page_rect(section, key))

    def click_key(self, index):
        self.click_rect(self.key_rect(index))

    def press(self, *keys):
        subprocess.run(["xdotool", "key", *keys], env=self.env, check=True)

    def type_text(self, text):
        subprocess.run(["xdotool", "type", "--delay", "30", text], env=self.env, check=True)

    # ---- the warning dialog ----

    def warning(self, timeout=20):
        """The shown warning's screen rectangle, once it is there."""
        self.wait_window_visible(WARNING_WINDOW, timeout)
        left, top, right, bottom, _ = self.window_rect(WARNING_WINDOW)
        return left, top, right, bottom

    def click_warning(self, key, section="WARN_DLG"):
        left, top, _, _ = self.warning()
        b_left, b_top, b_right, b_bottom, _ = parse_skin_rect(self.buttons[section][key])
        self.click_at(left + (b_left + b_right) // 2, top + (b_top + b_bottom) // 2)
        self.wait_window_gone(WARNING_WINDOW, 20)

    # ---- the settings menu ----

    def choose_from_menu(self, item):
        """Opens the settings menu and clicks its item; an item below the
        menu's rows is scrolled up to the last row with the scroll bar."""
        left, _, _, bottom = self.page_rect("MAIN", "BUTTON_SETTING")
        self.click("BUTTON_SETTING")
        row = MENU_ITEMS.index(item)
        wait_until(lambda: self.menu_shown(), 10, "the settings menu")
        for _ in range(row - MENU_VISIBLE_ROWS + 1):
            self.scroll_menu_down()
        row = min(row, MENU_VISIBLE_ROWS - 1)
        self.click_at(left + 60, bottom + row * MENU_ROW_HEIGHT + MENU_ROW_HEIGHT // 2)

    def scroll_menu_down(self):
        """Clicks the open settings menu's down arrow (the bottom of its
        scroll bar, right of the rows) and waits until the rows moved."""
        left, _, _, bottom = self.page_rect("MAIN", "BUTTON_SETTING")
        menu = self.helper("KorvexPost", "at", left + 5, bottom + 5).stdout.split("\t")
        m_left, m_top, m_right, m_bottom = (int(n) for n in menu[1].split())
        rows = (m_left, m_top, m_left + 100, m_bottom)
        before = self.screen_bytes(rows)
        # The bar is 13 pixels wide, 12 inside the pictures' right edge, and
        # the window 18 wider than the pictures.
        self.click_at(m_right - 24, m_bottom - 6)
        wait_until(lambda: self.screen_bytes(rows) != before, 10, "the settings menu to scroll")

    def menu_shown(self):
        """Whether a pop-up window other than the main window (the menu) is
        shown just below the settings button."""
        left, _, _, bottom = self.page_rect("MAIN", "BUTTON_SETTING")
        return self.top_window_at(left + 5, bottom + 5) != self.top_window_at(*self.page_point())

    def page_point(self):
        """A point of the page that no control covers: the middle of its top bar."""
        x, y = self.origin()
        return x + 760, y + 20

    def top_window_at(self, x, y):
        """The handle of the top-level window at a screen point."""
        result = self.helper("KorvexPost", "at", x, y)
        return result.stdout.split("\t")[0] if result.returncode == 0 else None

    # ---- file dialogs ----

    def answer_file_dialog(self, title, windows_file_name, timeout=30):
        """Types a file name into the platform's open or save dialog and confirms."""
        self.wait_window_visible(title, timeout)
        self.press("ctrl+a")
        self.type_text(windows_file_name)
        self.press("Return")
        self.wait_window_gone(title, timeout)

    # ---- pictures ----

    def screenshot(self, name, rect=None):
        """Saves the screen (or `rect` of it) as NAME.png in the screenshot folder; returns the path."""
        self.screenshots.mkdir(parents=True, exist_ok=True)
        path = self.screenshots / f"{name}.png"
        crop = []
        if rect:
            left, top, right, bottom = rect
            crop = ["-crop", f"{right - left}x{bottom - top}+{left}+{top}", "+repage"]
        subprocess.run(["import", "-display", self.env["DISPLAY"], "-window", "root", *crop, str(path)], check=True)
        return path

    def screen_bytes(self, rect):
        """The RGB bytes (8 bits a channel) of a rectangle of the screen."""
        left, top, right, bottom = rect
        return subprocess.run(["import", "-display", self.env["DISPLAY"], "-window", "root", "-crop",
                               f"{right - left}x{bottom - top}+{left}+{top}", "-depth", "8", "rgb:-"],
                              capture_output=True, check=True).stdout

    def wait_still(self, rect, timeout=15):
        """Waits until the picture of `rect` stops changing. Only for what the
        system draws (the tray's menu and balloon): the product's own windows
        are compared with their pictures (wait_look, wait_picture)."""
        previous = [None]

        def still():
            now = self.screen_bytes(rect)
            same = now == previous[0]
            previous[0] = now
            return same

        wait_until(still, timeout, "the picture to stop changing", interval=0.2)

    # ---- looks, compared with the product's state pictures ----

    def picture_bytes(self, picture, rect):
        """The RGB bytes of `rect` (left, top, right, bottom) of a picture of
        the product folder, as the page cuts a control's look from it."""
        key = (str(picture), rect)
        if key not in self._crops:
            left, top, right, bottom = rect
            self._crops[key] = subprocess.run(
                ["convert", str(picture), "-crop", f"{right - left}x{bottom - top}+{left}+{top}", "+repage",
                 "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
        return self._crops[key]

    def state_picture(self, state):
        """The page's picture of a state: normal, over, down, disabled or
        assigned (Skins.xml's MAIN section names the files)."""
        return self.dist / "Skins" / self.skins["MAIN"][PAGE_STATE_PICTURES[state]]

    def main_warning_picture(self, kind=0):
        """The normal picture of the main program's warning of a kind
        (FrameSkins.xml's WARN_<kind> section names it)."""
        return self.dist / "FrameSkins" / "Warn" / skin_sections(self.dist / "FrameSkins.xml")[f"WARN_{kind}"]["MAIN_NORMAL"]

    def shows_picture(self, screen_rect, picture, picture_rect):
        return looks_alike(self.screen_bytes(screen_rect), self.picture_bytes(picture, picture_rect))

    def wait_picture(self, screen_rect, picture, picture_rect, what, timeout=10):
        """Waits until the screen shows that part of the picture: painted,
        and in no other state (a stuck hover or an unpainted window fails)."""
        wait_until(lambda: self.shows_picture(screen_rect, picture, picture_rect), timeout, what, interval=0.2)

    def wait_look(self, screen_rect, state, what, timeout=10):
        """Waits until the part of the page at `screen_rect` shows its look
        of `state`, cut from the page's state picture."""
        x, y = self.origin()
        left, top, right, bottom = screen_rect
        self.wait_picture(screen_rect, self.state_picture(state), (left - x, top - y, right - x, bottom - y), what,
                          timeout)

    def wait_painted(self, timeout=15):
        """Waits until the page is painted at rest: its background where no
        control is, and the Apply button in its normal look (not hovered,
        not pressed)."""
        x, y = self.page_point()
        self.wait_look((x - 20, y - 8, x + 20, y + 8), "normal", "the page's background to be painted", timeout)
        self.wait_look(self.page_rect("MAIN", "BUTTON_APPLY"), "normal", "the Apply button's normal look", timeout)
