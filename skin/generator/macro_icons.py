"""The icons of the macro editor's event rows (bitmap resources 4020 to 4025 of the settings library).

Each row of the event list starts with a small picture of its kind: a key or
a mouse button going down (cyan arrow down) or up (violet arrow up), or a
mouse movement along X or Y. The list copies them onto its black rows and its
red selected row with pure black as the see-through colour, so the pictures
are drawn on pure black and keep their strokes away from it.
"""

from . import svg
from .looks import ICON, Theme

BLACK = "#000000"

# File name -> (width, height, what it shows).
ICONS = {
    "macro_mouse_release.bmp": (25, 13, ("mouse", "up")),
    "macro_mouse_press.bmp": (25, 13, ("mouse", "down")),
    "macro_move_x.bmp": (13, 12, ("move", "x")),
    "macro_move_y.bmp": (13, 12, ("move", "y")),
    "macro_key_press.bmp": (13, 13, ("key", "down")),
    "macro_key_release.bmp": (13, 13, ("key", "up")),
}


class MacroIconPainter:
    def __init__(self, geometry):
        self.theme = Theme(geometry)

    def documents(self):
        """(file name, document) of every icon."""
        for name, (width, height, (kind, detail)) in ICONS.items():
            doc = svg.Document(width, height)
            doc.add(svg.rect(0, 0, width, height, fill=BLACK))
            if kind == "key":
                doc.add(*self._keycap(), *self._arrow(9.8, detail))
            elif kind == "mouse":
                doc.add(*self._mouse(), *self._arrow(16.5, detail))
            else:
                doc.add(*self._movement(detail))
            yield name, doc

    def _arrow_colour(self, direction):
        return self.theme.cyan if direction == "down" else self.theme.violet

    def _arrow(self, x, direction):
        """A short arrow at x, pointing down for a press and up for a release."""
        colour = self._arrow_colour(direction)
        tip, tail = (10.5, 2.5) if direction == "down" else (2.5, 10.5)
        head = 3 if direction == "down" else -3
        return [svg.line(x, tail, x, tip, stroke=colour, stroke_width=1.6, stroke_linecap="round"),
                svg.path(f"M{x - 2.5},{tip - head} L{x},{tip} L{x + 2.5},{tip - head}", fill="none", stroke=colour,
                         stroke_width=1.6, stroke_linecap="round", stroke_linejoin="round")]

    def _keycap(self):
        """A key seen from above, in the left part of the icon."""
        return [svg.rect(1, 2, 5.2, 9, 1.5, fill="none", stroke=ICON, stroke_width=1.2),
                svg.rect(2.5, 3.5, 2.2, 3.5, 0.8, fill=ICON, opacity=0.6)]

    def _mouse(self):
        """A mouse with its buttons split, in the left part of the icon."""
        body = "M4,1.5 Q9,1.5 9,6 L9,8 Q9,11.5 6.5,11.5 L5,11.5 Q2.5,11.5 2.5,8 L2.5,6 Q2.5,1.5 4,1.5 Z"
        return [svg.path(body, fill="none", stroke=ICON, stroke_width=1.2),
                svg.line(5.75, 1.8, 5.75, 5.5, stroke=ICON, stroke_width=1),
                svg.line(2.8, 5.5, 8.7, 5.5, stroke=ICON, stroke_width=1)]

    def _movement(self, axis):
        """A double arrow along the axis."""
        colour = self.theme.cyan if axis == "x" else self.theme.violet
        if axis == "x":
            shaft = svg.line(2, 6, 11, 6, stroke=colour, stroke_width=1.5, stroke_linecap="round")
            heads = "M4,3.5 L1.5,6 L4,8.5 M9,3.5 L11.5,6 L9,8.5"
        else:
            shaft = svg.line(6.5, 1.5, 6.5, 10.5, stroke=colour, stroke_width=1.5, stroke_linecap="round")
            heads = "M4,4 L6.5,1.5 L9,4 M4,8 L6.5,10.5 L9,8"
        return [shaft, svg.path(heads, fill="none", stroke=colour, stroke_width=1.5, stroke_linecap="round",
                                stroke_linejoin="round")]
