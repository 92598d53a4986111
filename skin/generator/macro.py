"""The macro editor: its four state pictures and its layout (section MACRO of Skins.xml and Buttons.xml).

The stand-alone editor opens over the page's keyboard at (270, 39), as large as the key assignment
window, whose macro tab shows the band `page` (MACRO_PAGE) of these pictures with the same controls.
Regions (dialog pixels):
  title bar (y < 44)      the title the dialog writes at the left, Exit at the right;
  macro card (left)       name box with the macro list, New and Delete buttons; the event list;
                          beside it Record, the event commands and the repeat box;
  delay card              the delay-mode switch beside the fixed labels of the recording delays;
  insert card             the fixed labels of the insert controls and the controls themselves;
  OK and Cancel at the bottom right, below the band, where the key window has its own.
The fixed labels are drawn by the programs, so their rectangles stay calm. The edit boxes and the
event list are windows of their own; the pictures give them a recessed well.
"""

from . import svg
from .geometry import Rect
from .layout_files import button_entries, rect_section
from .looks import EDGE, ICON, ICON_DIM, ICONS, INK, SURFACE_HIGH, Theme, command_button, draw_button, window_body

STATE_FILES = {"normal": "Macro_Normal.jpg", "over": "Macro_Over.jpg", "down": "Macro_Down.jpg",
               "disable": "Macro_Disable.jpg"}
# The dialog's own skin keys of section MACRO that are not buttons: edit boxes and the event list.
LIST_KEY = "MACRO_DISPLAY"
# The band of the editor's own controls and labels (without title, Exit, OK and Cancel).
PAGE_KEY = "MACRO_PAGE"
NAME_BOX = "EDIT_MACRONAME"
# The edit boxes' own colours (the programs paint them): the name box grey, the number boxes dark.
NAME_BOX_FILL = "#b4b4b4"
EDIT_FILL = "#1a1b1d"


def chevron_icon(cx, cy, colour):
    return [svg.path(f"M{svg.number(cx - 5)},{svg.number(cy - 2.5)} L{svg.number(cx)},{svg.number(cy + 2.5)} "
                     f"L{svg.number(cx + 5)},{svg.number(cy - 2.5)}", fill="none", stroke=colour, stroke_width=1.8,
                     stroke_linecap="round", stroke_linejoin="round")]


def plus_icon(cx, cy, colour, half=6):
    return [svg.path(f"M{svg.number(cx - half)},{svg.number(cy)} L{svg.number(cx + half)},{svg.number(cy)} "
                     f"M{svg.number(cx)},{svg.number(cy - half)} L{svg.number(cx)},{svg.number(cy + half)}",
                     stroke=colour, stroke_width=1.8, stroke_linecap="round")]


def trash_icon(cx, cy, colour):
    return [svg.line(cx - 6, cy - 4.5, cx + 6, cy - 4.5, stroke=colour, stroke_width=1.6, stroke_linecap="round"),
            svg.line(cx - 2, cy - 6.5, cx + 2, cy - 6.5, stroke=colour, stroke_width=1.6, stroke_linecap="round"),
            svg.path(f"M{svg.number(cx - 4.5)},{svg.number(cy - 3)} L{svg.number(cx - 3.5)},{svg.number(cy + 6.5)} "
                     f"L{svg.number(cx + 3.5)},{svg.number(cy + 6.5)} L{svg.number(cx + 4.5)},{svg.number(cy - 3)}",
                     fill="none", stroke=colour, stroke_width=1.6, stroke_linejoin="round")]


# The title bar buttons draw their icons through the shared icon table.
ICONS.update({"chevron": chevron_icon, "plus": plus_icon, "trash": trash_icon})


class MacroPainter:
    def __init__(self, geometry):
        self.g = geometry
        self.layout = geometry.section("macro")
        self.theme = Theme(geometry)
        self.width, self.height = geometry.section("key_assignment")["size"]

    # --- layout -----------------------------------------------------------------

    def buttons_section(self):
        """Buttons.xml section MACRO: every control of the editor."""
        wells = [(key, Rect.from_list(rect), "", False) for key, rect in self.layout["edits"].items()]
        return rect_section(button_entries(self.layout["buttons"]) + wells
                            + [(LIST_KEY, Rect.from_list(self.layout["list"]), "", False),
                               (PAGE_KEY, Rect.from_list(self.layout["page"]), "", False)])

    # --- pictures ---------------------------------------------------------------

    def document(self, state):
        doc = svg.Document(self.width, self.height)
        doc.add(*window_body(doc, self.g, self.theme, self.width, self.height, self.layout["corner_radius"]))
        doc.add(*self._title_bar(doc))
        for card in self.layout["cards"]:
            doc.add(*self._card(doc, Rect.from_list(card)))
        for key, rect in self.layout["edits"].items():
            doc.add(*self._well(Rect.from_list(rect), NAME_BOX_FILL if key == NAME_BOX else EDIT_FILL))
        doc.add(*self._well(Rect.from_list(self.layout["list"]), INK))
        for button in self.layout["buttons"]:
            doc.add(*self._button(doc, button, state))
        return doc

    def _title_bar(self, doc):
        bar = self.layout["title_bar_height"]
        fade = doc.define("macro_bar_rule", svg.linear_gradient("macro_bar_rule", [
            (0, self.theme.cyan, 0), (0.15, self.theme.cyan, 0.55), (0.5, self.theme.violet, 0.55),
            (0.85, self.theme.magenta, 0.55), (1, self.theme.magenta, 0)], 0, 0, 1, 0))
        return [svg.rect(1.5, 1.5, self.width - 3, bar - 1.5, 10, fill="#ffffff", opacity=0.025),
                svg.rect(0, bar - 0.5, self.width, 1, fill=fade)]

    def _card(self, doc, box):
        fill = self.theme.vertical(doc, "macro_card", "#171a20", "#121418")
        return [svg.rect_of(box, 10, 0.5, fill=fill, stroke=self.g.colour("card_edge")),
                svg.line(box.left + 10, box.top + 1.5, box.right - 10, box.top + 1.5, stroke="#ffffff",
                         stroke_opacity=0.05)]

    @staticmethod
    def _well(box, fill):
        """A recessed frame around an edit box or the list, filled in the box's own colour: an edit
        box is only as tall as its text and sits in the middle of its rectangle."""
        outer = Rect(box.left - 2, box.top - 2, box.right + 2, box.bottom + 2)
        return [svg.rect_of(outer, 3, 0.5, fill=fill, stroke=EDGE),
                svg.line(outer.left + 3, outer.bottom - 0.5, outer.right - 3, outer.bottom - 0.5, stroke="#ffffff",
                         stroke_opacity=0.06)]

    def _button(self, doc, button, state):
        box = Rect.from_list(button["rect"])
        style = button["style"]
        if style == "text":
            return []
        if style == "record":
            return self._record(doc, box, state)
        if style == "radio_pair":
            return self._radio_pair(box, state)
        if style == "field":
            return self._field(box, state)
        if style == "insert":
            parts = command_button(doc, self.theme, box, state)
            colour = ICON_DIM if state == "disable" else ("#ffffff" if state in ("over", "down") else ICON)
            return parts + plus_icon(box.left + box.width / 2, box.top + box.height / 2, colour, half=4.5)
        return draw_button(doc, self.theme, button, state)

    def _record(self, doc, box, state):
        """The primary command with a red dot at its left: lit while recording (down)."""
        parts = command_button(doc, self.theme, box, state, primary=True)
        cx, cy = box.left + 18, box.top + box.height / 2
        if state == "disable":
            return parts + [svg.circle(cx, cy, 5, fill=ICON_DIM)]
        if state == "down":
            glow = doc.define("record_glow", svg.blur_filter("record_glow", 3))
            parts.append(svg.circle(cx, cy, 7, fill="#ff3050", opacity=0.7, filter=glow))
        return parts + [svg.circle(cx, cy, 5, fill="#ff3050" if state != "normal" else "#d9304a")]

    def _radio_pair(self, box, state):
        """Two radio marks, one per delay-mode row: the upper one chosen when up, the lower one when down."""
        cx = box.left + box.width / 2
        upper, lower = box.top + 11, box.bottom - 10
        ring = ICON_DIM if state == "disable" else (self.theme.cyan if state == "over" else "#5c6370")
        chosen = lower if state == "down" else upper
        parts = []
        for cy in (upper, lower):
            parts.append(svg.circle(cx, cy, 6, fill="#101216", stroke=ring, stroke_width=1.5))
        parts.append(svg.circle(cx, chosen, 3.2, fill=ICON_DIM if state == "disable" else self.theme.cyan))
        return parts

    def _field(self, box, state):
        """A choice shown as a value: a recessed strip, lit at its edge under the pointer and while capturing."""
        edge = {"over": self.theme.cyan, "down": self.theme.magenta}.get(state, EDGE)
        fill = SURFACE_HIGH if state == "over" else "#101216"
        return [svg.rect_of(box, 4, 0.5, fill=fill, stroke=edge, stroke_width=1.2)]
