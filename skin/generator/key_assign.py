"""The key assignment window: its background, the three looks of its buttons and the media menu's rows.

The window opens over the page's keyboard (at page pixels 270, 39) and covers it down to the
bottom bar, leaving the profile card beside it in view. Regions (window pixels):
  header (y < 60)         the page title at the left (the program writes it), the four page tabs
                          at the right;
  content card            the captured key or the chosen function or program in one wide field,
                          the key list button under it on the single-key page;
  macro page (MACRO_PAGE) on the macro tab the macro editor's band (section MACRO's MACRO_PAGE,
                          its labels reaching out to x = 1159) shown from macro_page_top down,
                          over the content card; both windows have one size, so the band's
                          pictures line up with this window's body;
  bottom row              reset (an icon) at the left, OK and Cancel at the right.

The background (MAIN_BASE) holds no buttons, so a button the window hides leaves nothing behind;
the normal, hover, pressed and disabled pictures draw every button in that state, and each button
cuts its looks from them at its own rectangle. A tab's pressed look is the shown page's tab; the
tabs, reset, OK and Cancel are disabled while the macro page records.
"""

import math

from . import svg
from .geometry import Rect
from .layout_files import button_entries, rect_section
from .looks import EDGE, ICON, ICON_DIM, SURFACE, Theme, command_button, draw_button, window_body
from .menu import menu_rows

BASE_FILE = "KeyAssign_Base.jpg"
STATE_FILES = {"normal": "KeyAssign_Normal.jpg", "over": "KeyAssign_Over.jpg", "down": "KeyAssign_Down.jpg",
               "disable": "KeyAssign_Disable.jpg"}
MENU_FILES = {False: "Menu_Media_Normal.jpg", True: "Menu_Media_Over.jpg"}
SECTION = "KEY_ASSIGNMENT"


def skins_section():
    """The window's pictures in Skins.xml."""
    pictures = {"MAIN_BASE": BASE_FILE}
    pictures.update({f"MAIN_{state.upper()}": name for state, name in STATE_FILES.items()})
    return pictures


def picture_files():
    """Every picture of the window and its menu, by file name (in the skin's picture folder)."""
    return [BASE_FILE, *STATE_FILES.values(), *MENU_FILES.values()]


class KeyAssignPainter:
    def __init__(self, geometry):
        self.g = geometry
        self.layout = geometry.section("key_assignment")
        self.theme = Theme(geometry)
        self.width, self.height = self.layout["size"]

    def buttons(self):
        return self.layout["buttons"]

    def macro_page_area(self):
        """Where the macro editor's band shows in this window: as large as the band, from macro_page_top."""
        band = Rect.from_list(self.g.section("macro")["page"])
        top = self.layout["macro_page_top"]
        return Rect(band.left, top, band.right, top + band.height)

    def buttons_section(self):
        """The window's section of Buttons.xml."""
        return rect_section(button_entries(self.buttons()) + [("MACRO_PAGE", self.macro_page_area(), "", False)])

    def render(self, renderer, folder):
        """Starts drawing every picture of the window and its menu into `folder`; returns the jobs."""
        jobs = [renderer.jpeg(self.base(), "key_assign_base", folder / BASE_FILE)]
        for state, name in STATE_FILES.items():
            jobs.append(renderer.jpeg(self.document(state), f"key_assign_{state}", folder / name))
        for hovered, name in MENU_FILES.items():
            jobs.append(renderer.jpeg(self.menu_picture(hovered), f"key_assign_menu_{hovered}", folder / name))
        return jobs

    # --- the window ------------------------------------------------------------

    def base(self):
        doc = svg.Document(self.width, self.height)
        doc.add(*window_body(doc, self.g, self.theme, self.width, self.height, self.layout["corner_radius"]))
        rule_y = self.layout["header_rule_y"]
        doc.add(svg.rect(16, rule_y, self.width - 32, 1, fill=doc.define("header_rule", svg.linear_gradient(
            "header_rule", [(0, self.theme.cyan, 0), (0.15, self.theme.cyan, 0.55), (0.5, self.theme.violet, 0.5),
                            (0.85, self.theme.magenta, 0.55), (1, self.theme.magenta, 0)], 0, 0, 1, 0))))
        card = Rect.from_list(self.layout["content_card"])
        fill = self.theme.vertical(doc, "card_fill", "#171a20", "#121418")
        doc.add(svg.rect_of(card, 10, 0.5, fill=fill, stroke=self.g.colour("card_edge")),
                svg.line(card.left + 10, card.top + 1.5, card.right - 10, card.top + 1.5, stroke="#ffffff",
                         stroke_opacity=0.05))
        return doc

    def document(self, state):
        """The window with every button in `state` ("normal", "over", "down" or "disable")."""
        doc = self.base()
        for button in self.buttons():
            doc.add(*self._button(doc, button, state))
        return doc

    def _button(self, doc, button, state):
        box = Rect.from_list(button["rect"])
        style = button["style"]
        if style == "text":
            return []  # the titles are text on the background
        if style == "tab":
            return tab_button(doc, self.theme, box, state)
        if style == "field":
            return value_field(doc, self.theme, box, state)
        if style == "icon" and button["icon"] == "reset":
            parts = command_button(doc, self.theme, box, state)
            colour = self.theme.cyan if state in ("over", "down") else (ICON_DIM if state == "disable" else ICON)
            return parts + reset_icon(box.left + box.width / 2, box.top + box.height / 2, colour)
        return draw_button(doc, self.theme, button, state)

    # --- the media menu ----------------------------------------------------------

    def menu_picture(self, hovered):
        """Rows of the media menu (and the key list), drawn as every menu of the suite."""
        width, height = self.layout["menu"]["size"]
        return menu_rows(self.theme, width, height, self.layout["menu"]["row_height"], hovered)


def tab_button(doc, theme, box, state):
    """A page tab: a quiet plate; hovered, a cyan edge; pressed (the page shown), lit with an accent bar."""
    radius = 7
    if state == "down":
        return [svg.rect_of(box, radius, 0.5, fill="#12151a", stroke=theme.cyan, stroke_opacity=0.8),
                svg.rect_of(box, radius - 1, 1.5, fill=theme.cyan_violet(doc), opacity=0.22),
                svg.rect(box.left + 14, box.bottom - 4, box.width - 28, 2.5, 1.25, fill=theme.accent_gradient(doc))]
    parts = [svg.rect_of(box, radius, 0.5, fill=SURFACE, stroke="#292e36")]
    if state == "over":
        parts.append(svg.rect_of(box, radius, 0.5, fill="none", stroke=theme.cyan, stroke_opacity=0.7))
    return parts


def value_field(doc, theme, box, state):
    """The wide field that shows the captured key, the media function or the program: a recessed well."""
    radius = 9
    stroke = {"over": theme.cyan, "down": theme.cyan}.get(state, EDGE)
    parts = [svg.rect_of(box, radius, 0.5, fill="#0d0f13", stroke=stroke, stroke_width=1.2),
             svg.line(box.left + radius, box.top + 2, box.right - radius, box.top + 2, stroke="#000000",
                      stroke_opacity=0.6, stroke_width=2),
             svg.line(box.left + radius, box.bottom - 1.5, box.right - radius, box.bottom - 1.5, stroke="#ffffff",
                      stroke_opacity=0.05)]
    if state == "over":
        parts.insert(0, svg.rect_of(box, radius, -1, fill="none", stroke=theme.cyan, stroke_opacity=0.18,
                                    stroke_width=4))
    if state == "down":
        parts.append(svg.rect_of(box, radius - 1, 1.5, fill=theme.cyan_violet(doc), opacity=0.15))
    return parts


def reset_icon(cx, cy, colour):
    """A circular arrow turning back, drawn centred on (cx, cy): an open ring whose upper end carries
    the arrow's head, pointing against the ring's direction of drawing."""
    radius = 7.5
    start, end = math.radians(-70), math.radians(200)
    x1, y1 = cx + radius * math.cos(start), cy + radius * math.sin(start)
    x2, y2 = cx + radius * math.cos(end), cy + radius * math.sin(end)
    arc = f"M{svg.number(x1)},{svg.number(y1)} A{radius},{radius} 0 1,1 {svg.number(x2)},{svg.number(y2)}"
    # Against the drawing direction at the start, and outwards from the centre.
    dx, dy = math.sin(start), -math.cos(start)
    nx, ny = math.cos(start), math.sin(start)
    tip = (x1 + 3.2 * dx, y1 + 3.2 * dy)
    wings = [(x1 - 1.8 * dx + 3.6 * sx * nx, y1 - 1.8 * dy + 3.6 * sx * ny) for sx in (1, -1)]
    head = "M" + " L".join(f"{svg.number(x)},{svg.number(y)}" for x, y in (tip, *wings)) + " Z"
    return [svg.path(arc, fill="none", stroke=colour, stroke_width=1.9, stroke_linecap="round"),
            svg.path(head, fill=colour)]
