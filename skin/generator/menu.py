"""The settings menu's item pictures, Menu_normal.jpg and Menu_over.jpg.

The menu shows one 18-pixel row per item and writes the captions in black,
so the rows are light; the hover picture lights every row in cyan (each row
cuts its hover look from its own slice). The picture holds nine rows, all the
items of the settings menu. A shorter menu (the macro list shows six rows)
keeps the picture's upper rows and its last row, so every row is drawn alike
and only the frame's top and bottom edges live in the first and last row.
"""

from . import svg
from .looks import Theme

NORMAL_FILE = "Menu_normal.jpg"
OVER_FILE = "Menu_over.jpg"


class MenuPainter:
    def __init__(self, geometry):
        self.layout = geometry.section("menu")
        self.theme = Theme(geometry)

    def picture(self, hovered):
        width, height = self.layout["size"]
        row = self.layout["row_height"]
        if height % row:
            raise ValueError(f"menu height {height} is not a whole number of {row}-pixel rows")
        doc = svg.Document(width, height)
        if hovered:
            fill = self.theme.vertical(doc, "row_lit", "#c9f6ff", "#a9ebf8")
            edge, bar = "#7fd9ea", self.theme.cyan
        else:
            fill = self.theme.vertical(doc, "row", "#e3e6eb", "#d3d7de")
            edge, bar = "#bcc2cb", None
        for top in range(0, height, row):
            doc.add(svg.rect(0, top, width, row, fill=fill),
                    svg.rect(0, top + row - 1, width, 1, fill=edge),
                    svg.rect(0, top, width, 1, fill="#ffffff", opacity=0.55))
            if bar:
                doc.add(svg.rect(0, top + 2, 3, row - 4, fill=bar))
        # The frame: dark sides, a dark top edge in the first row and a dark bottom edge in the last.
        doc.add(svg.rect(0, 0, 1, height, fill="#2b3039"), svg.rect(width - 1, 0, 1, height, fill="#2b3039"),
                svg.rect(0, 0, width, 1, fill="#2b3039"), svg.rect(0, height - 1, width, 1, fill="#2b3039"))
        return doc
