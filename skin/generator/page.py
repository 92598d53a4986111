"""The settings page: its window shape and its five state pictures, for one keyboard layout.

The page is the whole main window. Regions (page pixels):
  top bar (y < 39)        wordmark, settings menu button at the left, minimise and close at the right;
  left column (x < 262)   profile card (icon area and the four profile rows) and the lighting card, whose
                          header the page writes ("LIGHTING", 55,260-255,278) and which the lighting
                          view covers;
  keyboard (x >= 280)     the board in its case, the key and function labels below it; the editors
                          open over this region at (270, 39);
  bottom bar (y >= 510)   lighting switch, macro, launch, reset, export, import, OK, apply, cancel:
                          left visible when the lighting view covers the rest.
"""

import math

from . import bitmaps, svg
from .geometry import Rect
from .keyboard import BoardGeometry, layout_keys
from .keycaps import KeyPainter
from .looks import ICON, INK, Theme, draw_button, sun_icon, window_body, windows_key_icon

MASK_FILE = "Main_Mask.bmp"
ENTER_MASK_FILE = "EnterMask.bmp"
STATE_FILES = {
    "normal": "Main_Normal.jpg",
    "over": "Main_Over.jpg",
    "down": "Main_Down.jpg",
    "disable": "Main_Disable.jpg",
    "set": "Main_Set.jpg",
}
WORDMARK = "KORVEX"


class PagePainter:
    def __init__(self, geometry):
        self.g = geometry
        self.layout = geometry.section("page")
        self.board_layout = geometry.section("keyboard")
        self.board = BoardGeometry(self.board_layout)
        self.theme = Theme(geometry)
        self.width, self.height = self.layout["size"]
        self.window = Rect(0, 0, self.width, self.height)

    # --- data for the layout files and the tests --------------------------------

    def buttons(self):
        return self.layout["buttons"]

    def keys(self, layout):
        return layout_keys(layout, self.board)

    def enter_notch(self):
        return self.board.enter_notch()

    # --- masks -----------------------------------------------------------------

    def write_masks(self, skins_dir, frame_mask_file):
        """The page's shape (also the main window's, under its own name) and the Enter key's shape."""
        shape = bitmaps.rounded_rect(self.window, self.layout["corner_radius"])
        bitmaps.write_mask(skins_dir / MASK_FILE, self.width, self.height, shape)
        bitmaps.write_mask(skins_dir / frame_mask_file, self.width, self.height, shape)
        enter = self.keys("standard")[70].rect
        notch_width, upper_height = self.enter_notch()

        def enter_runs(y):
            return [(0, enter.width)] if y < upper_height else [(notch_width, enter.width)]
        bitmaps.write_mask(skins_dir / ENTER_MASK_FILE, enter.width, enter.height, enter_runs)

    # --- pictures --------------------------------------------------------------

    def document(self, layout, state):
        doc = svg.Document(self.width, self.height)
        doc.add(*self._window(doc))
        doc.add(*self._top_bar(doc))
        doc.add(*self._left_column(doc))
        doc.add(*self._keyboard(doc, layout, state))
        doc.add(*self._bottom_bar(doc))
        for button in self.buttons():
            doc.add(*draw_button(doc, self.theme, button, state))
        return doc

    def _window(self, doc):
        return window_body(doc, self.g, self.theme, self.width, self.height, self.layout["corner_radius"])

    def _top_bar(self, doc):
        bar = self.layout["top_bar_height"]
        x, y = self.layout["wordmark_origin"]
        fade = doc.define("bar_rule", svg.linear_gradient("bar_rule", [
            (0, self.theme.cyan, 0), (0.2, self.theme.cyan, 0.55), (0.5, self.theme.violet, 0.55),
            (0.8, self.theme.magenta, 0.55), (1, self.theme.magenta, 0)], 0, 0, 1, 0))
        dots = [svg.rect(x + 92 + i * 12, y + 3, 7, 7, 1.5, fill=colour, opacity=0.85)
                for i, colour in enumerate(self.theme.accents)]
        return [
            svg.rect(1.5, 1.5, self.width - 3, bar - 1.5, 12, fill="#ffffff", opacity=0.025),
            svg.rect(0, bar - 0.5, self.width, 1, fill=fade),
            svg.text(x, y + 13, WORDMARK, font_family="DejaVu Sans", font_weight="bold", font_size=13,
                     letter_spacing=4.5, fill=self.g.colour("muted_text")),
            *dots,
        ]

    def _card(self, doc, box):
        fill = self.theme.vertical(doc, "card_fill", "#171a20", "#121418")
        return [svg.rect_of(box, 10, 0.5, fill=fill, stroke=self.g.colour("card_edge")),
                svg.line(box.left + 10, box.top + 1.5, box.right - 10, box.top + 1.5, stroke="#ffffff",
                         stroke_opacity=0.05)]

    def _left_column(self, doc):
        profile_card = Rect.from_list(self.layout["profile_card"])
        lighting_card = Rect.from_list(self.layout["lighting_card"])
        icon = Rect.from_list(self.layout["profile_icon"])
        parts = self._card(doc, profile_card) + self._card(doc, lighting_card)
        parts += self._profile_emblem(doc, icon)
        # A rule beside the emblem, in the accent colours, leading to the profile rows.
        rule_y = icon.top + icon.height / 2
        parts.append(svg.rect(icon.right + 12, rule_y - 0.5, profile_card.right - 24 - icon.right, 1,
                              fill=doc.define("emblem_rule", svg.linear_gradient("emblem_rule", [
                                  (0, self.theme.cyan, 0.6), (0.6, self.theme.violet, 0.3),
                                  (1, self.theme.magenta, 0)], 0, 0, 1, 0))))
        # The lighting card: a sun before the header the page writes, the accent rule under it
        # and a band of light filling the card, which the lighting view replaces by its controls.
        sun = Rect.from_list(self.layout["lighting_icon"])
        parts += sun_icon(sun.left + sun.width / 2, sun.top + sun.height / 2,
                          self.theme.accent_gradient(doc, None, "sun_accent"), core=3.8, inner=6.2, outer=8.8,
                          width=1.6)
        text = Rect.from_list(self.layout["lighting_text"])
        parts.append(svg.rect(lighting_card.left + 12, text.bottom + 10, lighting_card.width - 24, 1,
                              fill=doc.define("emblem_rule", "")))
        parts += self._light_waves(doc, Rect(lighting_card.left + 1, text.bottom + 16, lighting_card.right - 1,
                                             lighting_card.bottom - 1))
        return parts

    def _profile_emblem(self, doc, box):
        """A hexagonal badge: the profile icon area, repainted by the page when the profile changes."""
        cx, cy = box.left + box.width / 2, box.top + box.height / 2
        r = min(box.width, box.height) / 2 - 1
        hexagon = [(cx + r * dx, cy + r * dy) for dx, dy in
                   ((0, -1), (0.866, -0.5), (0.866, 0.5), (0, 1), (-0.866, 0.5), (-0.866, -0.5))]
        inner = [(cx + (x - cx) * 0.62, cy + (y - cy) * 0.62) for x, y in hexagon]
        return [
            svg.path(svg.rounded_polygon(hexagon, 3), fill="#12151a", stroke=self.theme.accent_gradient(doc),
                     stroke_width=1.6),
            svg.path(svg.rounded_polygon(inner, 2), fill=self.theme.cyan_violet(doc), opacity=0.85),
            svg.path(svg.rounded_polygon(inner, 2), fill="none", stroke="#ffffff", stroke_opacity=0.25),
        ]

    def _light_waves(self, doc, box):
        """Soft ribbons of the board's light: a quiet picture for the key view's lighting card."""
        clip = doc.define("waves_clip", svg.clip_path("waves_clip", svg.rect_of(box, 9)))
        glow = doc.define("waves_glow", svg.blur_filter("waves_glow", 6))
        colours = self.theme.accent_gradient(doc, box, "waves_accent")
        ribbons = []
        for i, (amplitude, phase, opacity, width) in enumerate(
                ((18, 0.0, 0.55, 2.0), (24, 1.3, 0.35, 1.4), (12, 2.4, 0.45, 1.2), (30, 3.6, 0.22, 1.0))):
            y0 = box.top + box.height * (0.42 + 0.09 * i)
            steps = 24
            points = []
            for s in range(steps + 1):
                x = box.left + box.width * s / steps
                y = y0 + amplitude * math.sin(phase + 2 * math.pi * s / steps * 1.1)
                points.append(f"{svg.number(x)},{svg.number(y)}")
            d = "M" + " L".join(points)
            ribbons.append(svg.path(d, fill="none", stroke=colours, stroke_width=width * 5, opacity=opacity * 0.5,
                                    filter=glow))
            ribbons.append(svg.path(d, fill="none", stroke=colours, stroke_width=width, opacity=opacity + 0.2))
        return [svg.group(ribbons, clip_path=clip)]

    def _keyboard(self, doc, layout, state):
        case = Rect.from_list(self.board_layout["case"])
        keys_area = self.board.keys_area
        margin = self.board_layout["plate_margin"]
        plate = Rect(keys_area.left - margin, keys_area.top - margin, keys_area.right + margin,
                     keys_area.bottom + margin)
        light = self.theme.accent_gradient(doc, keys_area, "board_light")
        underglow = doc.define("underglow", svg.blur_filter("underglow", 14, "60%"))
        key_glow = doc.define("key_glow", svg.blur_filter("key_glow", 4))
        case_fill = self.theme.vertical(doc, "case_fill", "#262a31", "#14161a")
        plate_fill = self.theme.vertical(doc, "plate_fill", "#07080a", "#0d0f12")
        places = self.keys(layout)
        painter = KeyPainter(doc, self.theme, light)
        parts = [
            # Light spilling onto the desk below the board.
            svg.rect(case.left + 40, case.bottom - 18, case.width - 80, 22, 11, fill=light, opacity=0.32,
                     filter=underglow),
            svg.rect(case.left + 2, case.top + 6, case.width - 4, case.height, self.board_layout["case_radius"],
                     fill="#000000", opacity=0.5, filter=doc.define("case_shadow", svg.blur_filter("case_shadow", 6))),
            svg.rect_of(case, self.board_layout["case_radius"], 0.5, fill=case_fill, stroke=INK),
            svg.line(case.left + 16, case.top + 1.5, case.right - 16, case.top + 1.5, stroke="#ffffff",
                     stroke_opacity=0.12),
            svg.rect_of(plate, 8, 0, fill=plate_fill, stroke="#000000", stroke_opacity=0.8),
        ]
        # The light between the keys: every key's place glowing softly on the plate.
        glow = [svg.rect_of(place.rect, 6, -1, fill=light) for place in places]
        parts.append(svg.group(glow, opacity=0.38, filter=key_glow,
                               clip_path=doc.define("plate_clip", svg.clip_path("plate_clip", svg.rect_of(plate, 8)))))
        parts += self._case_details(doc, case)
        notch = self.enter_notch()
        printed_icons = {92: windows_key_icon, 96: self._fn_legend, 108: self._light_key_icon}
        for place in places:
            if place.hidden:
                parts += painter.printed(place.rect, lambda cx, cy, icon=printed_icons[place.index]: icon(cx, cy, ICON))
            else:
                parts += painter.key(place.rect, state, notch if place.index == 70 else None)
        return parts

    @staticmethod
    def _fn_legend(cx, cy, colour):
        return [svg.text(cx, cy + 4, "Fn", font_family="DejaVu Sans", font_weight="bold", font_size=11.5,
                         text_anchor="middle", fill=colour)]

    def _light_key_icon(self, cx, cy, colour):
        return sun_icon(cx, cy, colour, core=3, inner=5.2, outer=7.6, width=1.4)

    def _case_details(self, doc, case):
        """The board's own wordmark and its lock lights in the case's upper border."""
        x, y = self.board_layout["wordmark_origin"]
        lx, ly = self.board_layout["lock_lights"]
        parts = [svg.text(x, y + 8, WORDMARK, font_family="DejaVu Sans", font_weight="bold", font_size=9,
                          letter_spacing=3.5, fill="#5b6270")]
        for i, lit in enumerate((True, False, False)):
            cx = lx + i * 22
            if lit:
                parts.append(svg.circle(cx, ly + 4, 5, fill=self.theme.cyan, opacity=0.25))
            parts.append(svg.circle(cx, ly + 4, 2.2, fill=self.theme.cyan if lit else "#2b3039"))
        return parts

    def _bottom_bar(self, doc):
        top = self.layout["bottom_bar_top"]
        rule = doc.define("bar_rule", "")
        return [
            svg.rect(0, top, self.width, 1, fill=rule, opacity=0.6),
            svg.rect(1.5, top + 1, self.width - 3, self.height - top - 2.5, self.layout["corner_radius"] - 2,
                     fill="#000000", opacity=0.18),
        ]
