"""The pop-up menus' row pictures: the generic Menu_normal.jpg and Menu_over.jpg, and the rows every other
menu of the suite draws the same way (the media menu and key list, the effect list).

A menu shows a column of rows cut from two pictures of the same size: the normal picture is the idle
menu, the hover picture lights every row, and the row under the pointer shows its slice of it. The menus
write their captions in light grey, so the rows are graphite: a little lighter than the windows under
them, with a quiet separator between rows; the hovered row is tinted cyan with an accent bar at its left.
A thin frame edges the whole picture. The menu window is shaped to its picture and its scroll bar (which
covers the picture's last 12 columns when there are more items than rows), so nothing shows beside it.

A menu with fewer rows than its picture keeps the picture's upper rows and its last row; a taller one
repeats the rows between the first and the last: every row is drawn alike, so any count of rows looks
whole, and only the frame's top and bottom edges live in the first and last row.

The generic picture holds nine rows, all the items of the settings menu (which shows eight at a time);
the macro lists show six.
"""

from . import svg
from .looks import EDGE, SURFACE, SURFACE_HIGH, Theme

NORMAL_FILE = "Menu_normal.jpg"
OVER_FILE = "Menu_over.jpg"


def menu_rows(theme, width, height, row, hovered):
    """A menu picture of `height // row` rows: idle graphite rows, or (hovered) every row lit."""
    if height % row:
        raise ValueError(f"menu height {height} is not a whole number of {row}-pixel rows")
    doc = svg.Document(width, height)
    if hovered:
        fill = theme.vertical(doc, "menu_row_lit", "#24495a", "#1b3140")
    else:
        fill = theme.vertical(doc, "menu_row", SURFACE_HIGH, SURFACE)
    for top in range(0, height, row):
        doc.add(svg.rect(0, top, width, row, fill=fill),
                svg.rect(0, top, width, 1, fill="#ffffff", opacity=0.04),
                svg.rect(6, top + row - 1, width - 12, 1, fill="#000000", opacity=0.4))
    doc.add(svg.rect(0, 0, width, 1, fill=EDGE), svg.rect(0, height - 1, width, 1, fill=EDGE),
            svg.rect(0, 0, 1, height, fill=EDGE), svg.rect(width - 1, 0, 1, height, fill=EDGE))
    if hovered:
        # The accent bar over the frame's left edge, clear of a caption indented by as little as 5 pixels.
        for top in range(0, height, row):
            doc.add(svg.rect(0, top + 2, 2, row - 4, fill=theme.cyan))
    return doc


class MenuPainter:
    """The generic menu (geometry section "menu"): the settings menu and the macro lists."""

    def __init__(self, geometry):
        self.layout = geometry.section("menu")
        self.theme = Theme(geometry)

    def picture(self, hovered):
        width, height = self.layout["size"]
        return menu_rows(self.theme, width, height, self.layout["row_height"], hovered)
