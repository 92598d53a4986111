"""The pop-up menu's scroll bar picture (bitmap resource 4004 of the programs).

The scroll bar cuts its looks from a grid of 9 columns by 3 rows of 13 x 13
cells: columns 0 up arrow, 1 down arrow, 2 thumb, 3 track for a vertical bar,
4 to 7 the same turned for a horizontal bar, 8 unused; rows normal, hover
(pointer over the part) and pressed. The bar repeats the thumb cell's middle
line to make a longer thumb and keeps its top and bottom 6 lines whole, so
the thumb's ends are drawn within those lines and its body changes only
across, never along the bar. The track is a graphite groove; arrows are light
chevrons that turn cyan under the pointer; the thumb carries the accent
colours and lights up under the pointer and while dragged.
"""

from . import svg
from .looks import EDGE, ICON, INK, SURFACE_HIGH, SURFACE_LOW, Theme

CELL = 13
COLUMNS = 9
ROWS = ("normal", "over", "down")
# Lines kept whole at each end of the thumb.
THUMB_END = 6


class ScrollBarPainter:
    def __init__(self, geometry):
        self.theme = Theme(geometry)

    def document(self):
        doc = svg.Document(COLUMNS * CELL, len(ROWS) * CELL)
        doc.add(svg.rect(0, 0, doc.width, doc.height, fill=SURFACE_LOW))
        for row, state in enumerate(ROWS):
            y = row * CELL
            vertical = [self._arrow(doc, state, up=True), self._arrow(doc, state, up=False),
                        self._thumb(doc, state), self._track()]
            for column, cell in enumerate(vertical):
                doc.add(svg.group(cell, transform=f"translate({column * CELL} {y})"))
                # The horizontal bar's cell: the same drawing turned a quarter left.
                doc.add(svg.group(cell, transform=f"translate({(column + 4) * CELL} {y + CELL}) rotate(-90)"))
        return doc

    def _track(self):
        """A dark groove down the middle of the graphite rail."""
        return [svg.rect(0, 0, CELL, CELL, fill=SURFACE_LOW),
                svg.rect(5, 0, 3, CELL, fill=INK),
                svg.rect(0, 0, 1, CELL, fill=EDGE)]

    def _arrow(self, doc, state, up):
        fill = {"normal": SURFACE_LOW, "over": SURFACE_HIGH, "down": SURFACE_HIGH}[state]
        colour = {"normal": ICON, "over": self.theme.cyan, "down": self.theme.magenta}[state]
        tip, base = (4.0, 8.5) if up else (9.0, 4.5)
        chevron = f"M3.5,{base} L6.5,{tip} L9.5,{base}"
        parts = [svg.rect(0, 0, CELL, CELL, fill=fill), svg.rect(0, 0, 1, CELL, fill=EDGE)]
        if state == "down":
            parts.append(svg.rect(1, 1, CELL - 2, CELL - 2, 2, fill="none", stroke=self.theme.cyan_violet(doc),
                                  stroke_width=1, stroke_opacity=0.8))
        parts.append(svg.path(chevron, fill="none", stroke=colour, stroke_width=1.6,
                              stroke_linecap="round", stroke_linejoin="round"))
        return parts

    def _thumb(self, doc, state):
        """A pill across the rail: rounded ends in the first and last THUMB_END lines, a body that repeats."""
        across = {"normal": ("thumb_normal", self.theme.violet, self.theme.cyan),
                  "over": ("thumb_over", self.theme.cyan, self.theme.violet),
                  "down": ("thumb_down", self.theme.violet, self.theme.magenta)}[state]
        ident, left, right = across
        fill = doc.define(ident, svg.linear_gradient(ident, [(0, left), (1, right)], 0, 0, 1, 0))
        radius = (CELL - 5) / 2
        parts = [svg.rect(0, 0, CELL, CELL, fill=SURFACE_LOW), svg.rect(5, 0, 3, CELL, fill=INK),
                 svg.rect(0, 0, 1, CELL, fill=EDGE),
                 svg.rect(2.5, 1, CELL - 5, CELL - 2, radius, fill=fill,
                          opacity=0.85 if state == "normal" else 1)]
        # A light line down the pill's middle, the same on every line of the body.
        parts.append(svg.rect(6, 1 + radius, 1, CELL - 2 - 2 * radius, fill="#ffffff", opacity=0.35))
        return parts
