"""The warning dialogs: the settings library's question and notice boxes and its shaped callout,
and the main program's message boxes.

Each dialog loads a normal, a hover and a pressed picture of the whole window;
its buttons cut their looks from them. The programs write every text over the
pictures, so the title and message rectangles are left calm and dark.
"""

from . import bitmaps, svg
from .geometry import Rect
from .looks import Theme, draw_button, warning_icon, window_body

DIALOG_STATES = {"normal": "Normal", "over": "Over", "down": "Down"}


def picture_names(stem):
    """{MAIN_NORMAL: stem_Normal.jpg, MAIN_OVER: ..., MAIN_DOWN: ...}"""
    return {f"MAIN_{state.upper()}": f"{stem}_{suffix}.jpg" for state, suffix in DIALOG_STATES.items()}


class DialogPainter:
    def __init__(self, geometry):
        self.g = geometry
        self.theme = Theme(geometry)

    # --- the settings library's question (WARN_0) and notice (WARN_1) boxes --------

    def box(self, buttons, state):
        layout = self.g.section("warning")
        doc = self._framed_box(layout)
        width = doc.width
        title = Rect.from_list(layout["title_rect"])
        message = Rect.from_list(layout["message_rect"])
        rule_y = (title.bottom + message.top) // 2
        doc.add(svg.rect(title.left, rule_y, width - 40 - title.left, 1, fill=self._fading_rule(doc)))
        for button in buttons + [layout["buttons"]["exit"]]:
            doc.add(*draw_button(doc, self.theme, button, state))
        return doc

    def question(self, state):
        return self.box(self.g.section("warning")["buttons"]["question"], state)

    def notice(self, state):
        return self.box(self.g.section("warning")["buttons"]["notice"], state)

    # --- the callout of kinds 8 and 9 (WARN_2) -----------------------------------

    def balloon_outline(self):
        layout = self.g.section("balloon")
        body = Rect.from_list(layout["body"])
        (base_left, base_y), (base_right, _), apex = [tuple(point) for point in layout["tail"]]
        points = [(body.left, body.top), (base_left, base_y), apex, (base_right, base_y),
                  (body.right, body.top), (body.right, body.bottom), (body.left, body.bottom)]
        radius = layout["corner_radius"]
        return points, [radius, 4, 3, 4, radius, radius, radius]

    def balloon(self, state):
        layout = self.g.section("balloon")
        width, height = layout["size"]
        doc = svg.Document(width, height)
        points, radii = self.balloon_outline()
        outline = svg.rounded_polygon(points, radii)
        body = self.theme.vertical(doc, "balloon_body", self.g.colour("page_top"), self.g.colour("page_bottom"))
        doc.add(svg.rect(0, 0, width, height, fill=self.g.colour("page_bottom")),
                svg.path(outline, fill=body),
                svg.path(outline, fill="none", stroke=self.theme.accent_gradient(doc, Rect.from_list(layout["body"]),
                                                                             "balloon_edge"),
                         stroke_width=1.5, stroke_linejoin="round"))
        box = Rect.from_list(layout["body"])
        doc.add(svg.rect(box.left + 6, box.top + 14, 3, box.height - 28, 1.5, fill=self.theme.magenta))
        for button in layout["buttons"]:
            doc.add(*draw_button(doc, self.theme, button, state))
        return doc

    def write_balloon_mask(self, path):
        """The callout's shape: its body and its tail; everything else of the picture is not window."""
        layout = self.g.section("balloon")
        width, height = layout["size"]
        # A little inside the drawn outline, so the window never shows the dark backdrop at a corner.
        body = bitmaps.rounded_rect(Rect.from_list(layout["body"]), layout["corner_radius"] + 1)
        tail = bitmaps.triangle(*[tuple(point) for point in layout["tail"]])
        return bitmaps.write_mask(path, width, height, bitmaps.union(body, tail))

    # --- the main program's message boxes ---------------------------------------

    def frame_box(self, button_keys, state):
        """A message box whose text is all in its label (TEXT_TITLE) and button captions."""
        layout = self.g.section("frame_warning")
        doc = self._framed_box(layout)
        width = doc.width
        rects = layout["buttons"]
        label = Rect.from_list(rects["TEXT_TITLE"])
        doc.add(svg.rect(label.left, label.bottom + 8, width - 30 - label.left, 1, fill=self._fading_rule(doc)))
        for index, key in enumerate(button_keys):
            style = "primary" if index == 0 else "command"
            doc.add(*draw_button(doc, self.theme, {"rect": rects[key], "style": style}, state))
        return doc

    def _framed_box(self, layout):
        """A rectangular box of the layout's size: graphite body, accent border, warning icon."""
        width, height = layout["size"]
        doc = svg.Document(width, height)
        doc.add(*window_body(doc, self.g, self.theme, width, height, 0))
        doc.add(*warning_icon(doc, self.theme, Rect.from_list(layout["icon"])))
        return doc

    def _fading_rule(self, doc):
        return doc.define("dialog_rule", svg.linear_gradient("dialog_rule", [
            (0, self.theme.cyan, 0.6), (0.5, self.theme.violet, 0.35), (1, self.theme.magenta, 0)], 0, 0, 1, 0))
