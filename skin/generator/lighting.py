"""The lighting panel: its window shape, state pictures, key and preset pictures, slider thumb and effect list.

The panel is a child of the settings page at the page's origin, drawn at the page's size and shaped by
its mask to three pieces (page pixels):
  body   the lighting card below the header the page writes ("LIGHTING" at 55,260), holding the
         effect button, the brightness and speed sliders, the colour presets, the palette, the R/G/B
         edits with the swatch and the per-key mode pair;
  board  the keyboard case, where the per-key effect shows one button per key;
  strip  a card right of the page's key and function labels: the assign/delete pair, Apply, Cancel.
The profile card, the header and the bottom bar stay the page's. The R/G/B edits' frames and letters
are the panel's own drawing, shown with the edits.

Pictures and who cuts what from them:
  Lighting_Base.jpg               the panel's background: the cards and the board, no controls (those
                                  that come and go with the effect are the buttons' looks);
  Lighting_Normal/Over/Down.jpg   the buttons' looks, the palette among them; the key buttons' plain
                                  look is the dark key of the normal picture;
  Breathing_Normal/Down.jpg       keys lit in grey, whose blue value sets the brightness at which a key
                                  shows its colour (the programs tint them), the preset swatches and
                                  the slider rails (empty and filled);
  Customize_Normal/Over.jpg       the per-key controls: assign/delete, the mode pair (over = selected);
  Slider_Thumb.jpg                the sliders' thumb;
  menu_effect_normal/over.jpg     the effect list's rows (five of 16 pixels; the list writes light text).
"""

import colorsys

from . import bitmaps, svg
from .geometry import Rect
from .layout_files import rect_section
from .looks import EDGE, ICON, Theme, command_button
from .menu import menu_rows
from .page import PagePainter

BASE_FILE = "Lighting_Base.jpg"
NORMAL_FILE = "Lighting_Normal.jpg"
OVER_FILE = "Lighting_Over.jpg"
DOWN_FILE = "Lighting_Down.jpg"
BREATHING_NORMAL_FILE = "Breathing_Normal.jpg"
BREATHING_DOWN_FILE = "Breathing_Down.jpg"
CUSTOMIZE_NORMAL_FILE = "Customize_Normal.jpg"
CUSTOMIZE_OVER_FILE = "Customize_Over.jpg"
THUMB_FILE = "Slider_Thumb.jpg"
MASK_FILE = "Lighting_Custom_mask.bmp"
MENU_NORMAL_FILE = "menu_effect_normal.jpg"
MENU_OVER_FILE = "menu_effect_over.jpg"

# picture file -> (kind drawn, name in the SVG scratch folder)
PICTURES = {
    BASE_FILE: "base", NORMAL_FILE: "normal", OVER_FILE: "over", DOWN_FILE: "down",
    BREATHING_NORMAL_FILE: "breathing_normal", BREATHING_DOWN_FILE: "breathing_down",
    CUSTOMIZE_NORMAL_FILE: "customize_normal", CUSTOMIZE_OVER_FILE: "customize_over",
}
FILES = (*PICTURES, THUMB_FILE, MASK_FILE, MENU_NORMAL_FILE, MENU_OVER_FILE)

# The key's grey in the lit picture: its face is bright so that a tinted key shows its colour strongly.
LIT_FACE = ("#e6e6e6", "#c8c8c8")
LIT_SKIRT = ("#9a9a9a", "#6e6e6e")
PRESSED_FACE = ("#a8a8a8", "#bcbcbc")


class LightingPainter:
    def __init__(self, geometry):
        self.g = geometry
        self.layout = geometry.section("lighting")
        self.page = PagePainter(geometry)
        self.theme = Theme(geometry)
        self.width, self.height = self.page.width, self.page.height
        self.card = Rect.from_list(self.page.layout["lighting_card"])
        self.body = Rect.from_list(self.layout["body"])
        self.strip = Rect.from_list(self.layout["strip"])
        self.board = Rect.from_list(self.page.board_layout["case"])

    # --- data for the layout files and the tests --------------------------------

    def buttons(self):
        return self.layout["buttons"]

    @staticmethod
    def skins_section():
        return {"MAIN_BASE": BASE_FILE, "MAIN_NORMAL": NORMAL_FILE, "MAIN_OVER": OVER_FILE, "MAIN_DOWN": DOWN_FILE,
                "MAIN_MASK": MASK_FILE, "CUSTOMIZE_NORMAL": CUSTOMIZE_NORMAL_FILE,
                "CUSTOMIZE_OVER": CUSTOMIZE_OVER_FILE, "BREATHING_NORMAL": BREATHING_NORMAL_FILE,
                "BREATHING_DOWN": BREATHING_DOWN_FILE, "SLIDER_NORMAL_JPG": THUMB_FILE}

    def buttons_section(self):
        return rect_section([(button["key"], Rect.from_list(button["rect"]), "", False) for button in self.buttons()])

    def _specs(self, style):
        return [button for button in self.buttons() if button["style"] == style]

    # --- mask ----------------------------------------------------------------------

    def write_mask(self, skins_dir):
        radius = self.layout["corner_radius"]
        card = bitmaps.rounded_rect(self.card, radius)
        body_top = self.body.top

        def body(y):
            return card(y) if y >= body_top else []
        shape = bitmaps.union(body, bitmaps.rounded_rect(self.board, self.page.board_layout["case_radius"]),
                              bitmaps.rounded_rect(self.strip, radius))
        bitmaps.write_mask(skins_dir / MASK_FILE, self.width, self.height, shape)

    # --- pictures --------------------------------------------------------------------

    def documents(self):
        """(file name, SVG document) of every picture."""
        docs = [(name, self.document(kind)) for name, kind in PICTURES.items()]
        docs.append((THUMB_FILE, self.thumb()))
        docs += [(MENU_NORMAL_FILE, self.effect_menu(False)), (MENU_OVER_FILE, self.effect_menu(True))]
        return docs

    def document(self, kind):
        doc = svg.Document(self.width, self.height)
        doc.add(svg.rect(0, 0, self.width, self.height, fill=self.g.colour("page_bottom")))
        doc.add(*self.page._card(doc, self.card))
        doc.add(*self.page._card(doc, self.strip))
        # The header's rule, as the page draws it, continued by the panel.
        text = Rect.from_list(self.page.layout["lighting_text"])
        rule = doc.define("panel_rule", svg.linear_gradient("panel_rule", [
            (0, self.theme.cyan, 0.6), (0.6, self.theme.violet, 0.3), (1, self.theme.magenta, 0)], 0, 0, 1, 0))
        doc.add(svg.rect(self.card.left + 12, text.bottom + 10, self.card.width - 24, 1, fill=rule))
        doc.add(*self.page._keyboard(doc, "standard", "normal"))
        state = {"normal": "normal", "over": "over", "down": "down"}.get(kind)
        if state:
            doc.add(*self._panel_controls(doc, state))
        elif kind.startswith("breathing"):
            doc.add(*self._breathing(doc, kind == "breathing_down"))
        elif kind.startswith("customize"):
            doc.add(*self._customize(doc, kind == "customize_over"))
        return doc

    def _panel_controls(self, doc, state):
        parts = []
        for button in self.buttons():
            box = Rect.from_list(button["rect"])
            style = button["style"]
            if style in ("primary", "command"):
                parts += command_button(doc, self.theme, box, state, primary=style == "primary")
            elif style == "menu":
                parts += command_button(doc, self.theme, box, state)
                parts += self._chevron(box.right - 14, box.top + box.height / 2,
                                       self.theme.cyan if state != "normal" else ICON)
            elif style == "palette":
                parts += self._palette(doc, box)
        return parts

    def _palette(self, doc, box):
        """Every hue across, white fading in above and black below: a pick finds any colour."""
        hues = [(i / 12, "#%02x%02x%02x" % tuple(round(c * 255) for c in colorsys.hsv_to_rgb(i / 12, 1, 1)))
                for i in range(13)]
        hue = doc.define("palette_hue", svg.linear_gradient("palette_hue", hues, 0, 0, 1, 0))
        light = doc.define("palette_light", svg.linear_gradient("palette_light", [
            (0, "#ffffff", 1), (0.45, "#ffffff", 0), (0.55, "#000000", 0), (1, "#000000", 1)]))
        return [svg.rect_of(box, 0, 0, fill=hue), svg.rect_of(box, 0, 0, fill=light),
                svg.rect_of(box, 0, -1.5, fill="none", stroke=EDGE)]

    @staticmethod
    def _chevron(cx, cy, colour):
        return [svg.path(f"M{svg.number(cx - 4.5)},{svg.number(cy - 2)} L{svg.number(cx)},{svg.number(cy + 2.5)} "
                         f"L{svg.number(cx + 4.5)},{svg.number(cy - 2)}", fill="none", stroke=colour,
                         stroke_width=1.8, stroke_linecap="round", stroke_linejoin="round")]

    def _breathing(self, doc, down):
        parts = []
        face = LIT_FACE if not down else PRESSED_FACE
        face_fill = self.theme.vertical(doc, "lit_face" + ("_down" if down else ""), *face)
        skirt_fill = self.theme.vertical(doc, "lit_skirt", *LIT_SKIRT)
        notch = self.page.enter_notch()
        for place in self.page.keys("standard"):
            if place.hidden:
                continue
            parts += self._lit_key(place.rect, face_fill, skirt_fill, notch if place.index == 70 else None)
        for i, (button, colour) in enumerate(zip(self._specs("preset"), self.layout["presets"])):
            box = Rect.from_list(button["rect"])
            parts.append(svg.rect_of(box, 4, 1.5, fill=colour))
            if down:
                parts.append(svg.rect_of(box, 5, 0.5, fill="none", stroke="#ffffff", stroke_width=1.4))
            else:
                parts.append(svg.rect_of(box, 4, 1.5, fill="none", stroke="#000000", stroke_opacity=0.5))
        for button in self._specs("slider"):
            box = Rect.from_list(button["rect"])
            y = box.top + box.height / 2 - 2
            if down:
                parts.append(svg.rect(box.left, y, box.width, 4, 2, fill=self.theme.accent_gradient(doc, box,
                                      "rail_" + button["key"].lower())))
            else:
                parts.append(svg.rect(box.left, y, box.width, 4, 2, fill="#0a0b0e", stroke=EDGE, stroke_width=0.8))
        return parts

    @staticmethod
    def _lit_key(rect, face_fill, skirt_fill, notch):
        from .keycaps import FRONT, SIDE, TOP, outline
        return [svg.path(svg.rounded_polygon(outline(rect, notch, 0.5, 0.5, 0.5, 0.5), 6), fill=skirt_fill),
                svg.path(svg.rounded_polygon(outline(rect, notch, SIDE, TOP, SIDE, FRONT), 4.5), fill=face_fill)]

    def _customize(self, doc, lit):
        parts = []
        for button in self._specs("assign"):
            box = Rect.from_list(button["rect"])
            parts += command_button(doc, self.theme, box, "down" if lit else "normal")
            colour = "#ffffff" if lit else ICON
            icon = self._brush if button["icon"] == "brush" else self._eraser
            parts += icon(box.left + box.width / 2, box.top + 17, colour)
        for button in self._specs("swatch"):
            parts.append(svg.rect_of(Rect.from_list(button["rect"]), 0, 0, fill="#000000"))
        for button in self._specs("mode"):
            parts += command_button(doc, self.theme, Rect.from_list(button["rect"]), "down" if lit else "normal")
        return parts

    @staticmethod
    def _brush(cx, cy, colour):
        return [svg.path(f"M{svg.number(cx + 7)},{svg.number(cy - 9)} L{svg.number(cx - 1)},{svg.number(cy + 1)}",
                         stroke=colour, stroke_width=2.6, stroke_linecap="round"),
                svg.path(f"M{svg.number(cx - 2)},{svg.number(cy)} q-6,1 -6,8 q6,1 8,-5 z", fill=colour)]

    @staticmethod
    def _eraser(cx, cy, colour):
        body = [(cx - 9, cy + 3), (cx + 1, cy - 7), (cx + 9, cy + 1), (cx - 1, cy + 11)]
        return [svg.path(svg.rounded_polygon(body, 1.5), fill="none", stroke=colour, stroke_width=1.8),
                svg.line(cx - 4, cy - 2, cx + 4, cy + 6, stroke=colour, stroke_width=1.8),
                svg.line(cx - 6, cy + 12, cx + 9, cy + 12, stroke=colour, stroke_width=1.4, stroke_linecap="round")]

    def thumb(self):
        width, height = self.layout["slider_thumb"]
        doc = svg.Document(width, height)
        doc.add(svg.rect(0, 0, width, height, fill="#15181d"),
                svg.rect(0.5, 0.5, width - 1, height - 1, 3.5, fill="#e8f9ff", stroke=self.theme.cyan),
                svg.line(width / 2, 4, width / 2, height - 4, stroke=self.theme.cyan, stroke_width=1.2))
        return doc

    def effect_menu(self, hovered):
        """The effect list's rows, drawn as every menu of the suite."""
        menu = self.layout["effect_menu"]
        width, height = menu["size"]
        return menu_rows(self.theme, width, height, menu["row_height"], hovered)
