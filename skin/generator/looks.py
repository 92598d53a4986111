"""The looks of buttons and icons, one SVG fragment per button and state.

A skinned button cuts each of its looks out of a whole-window picture at its
own rectangle, so a state picture is the window drawn with every button in
that state. Everything a look draws stays inside the button's rectangle.

States: "normal", "over" (pointer over it), "down" (pressed; also a selected
profile and a switched-on toggle), "disable" and "set" (a key with an
assignment; other buttons look normal in it).
"""

import math

from . import svg
from .geometry import Rect

STATES = ("normal", "over", "down", "disable", "set")

# Neutral tones of the graphite surfaces, darkest to lightest.
INK = "#07080a"
SURFACE_LOW = "#15181d"
SURFACE = "#1f232a"
SURFACE_HIGH = "#2b3039"
EDGE = "#343a45"
ICON = "#8d95a3"
ICON_DIM = "#454b56"


class Theme:
    """Accent colours from the palette and the gradients every picture shares."""

    def __init__(self, geometry):
        self.cyan = geometry.colour("accent_cyan")
        self.violet = geometry.colour("accent_violet")
        self.magenta = geometry.colour("accent_magenta")
        self.accents = [self.cyan, self.violet, self.magenta]

    def accent_gradient(self, doc, box=None, ident="accent"):
        """Cyan to violet to magenta, left to right (across box, in page pixels, when given)."""
        stops = [(0, self.cyan), (0.5, self.violet), (1, self.magenta)]
        if box is None:
            return doc.define(ident, svg.linear_gradient(ident, stops, 0, 0, 1, 0))
        return doc.define(ident, svg.linear_gradient(ident, stops, box.left, 0, box.right, 0, user_space=True))

    def violet_magenta(self, doc):
        return doc.define("violet_magenta", svg.linear_gradient(
            "violet_magenta", [(0, self.violet), (1, self.magenta)], 0, 0, 1, 1))

    def cyan_violet(self, doc):
        return doc.define("cyan_violet", svg.linear_gradient(
            "cyan_violet", [(0, self.cyan), (1, self.violet)], 0, 0, 1, 1))

    def vertical(self, doc, ident, top, bottom):
        return doc.define(ident, svg.linear_gradient(ident, [(0, top), (1, bottom)]))


def window_body(doc, geometry, theme, width, height, radius, backdrop=True):
    """A window's graphite body: darker downwards, a sheen from above, a thin border in the accent colours.

    With backdrop the whole picture is first filled dark, so pixels outside a
    rounded shape never show a light seam at the window's edge.
    """
    body = theme.vertical(doc, "window_body", geometry.colour("page_top"), geometry.colour("page_bottom"))
    sheen_colour = geometry.colour("graphite_sheen")
    sheen = doc.define("window_sheen", svg.radial_gradient(
        "window_sheen", [(0, sheen_colour, 0.9), (1, sheen_colour, 0)], width * 0.55, 0, width * 0.6,
        scale_y=0.5 if width > 2 * height else 1))
    parts = [svg.rect(0, 0, width, height, fill=geometry.colour("page_bottom"))] if backdrop else []
    return parts + [
        svg.rect(0, 0, width, height, radius, fill=body),
        svg.rect(0, 0, width, height, radius, fill=sheen),
        svg.rect(0.75, 0.75, width - 1.5, height - 1.5, max(radius - 0.75, 0), fill="none",
                 stroke=theme.accent_gradient(doc), stroke_width=1.5, stroke_opacity=0.7),
    ]


def warning_icon(doc, theme, box):
    """A rounded warning triangle in the accent colours with an exclamation mark."""
    cx = box.left + box.width / 2
    top, bottom = box.top + 4, box.bottom - 6
    half = (bottom - top) / 1.732
    triangle = [(cx, top), (cx + half, bottom), (cx - half, bottom)]
    mark_top, mark_bottom = top + (bottom - top) * 0.36, top + (bottom - top) * 0.70
    glow = doc.define("icon_glow", svg.blur_filter("icon_glow", 5))
    return [
        svg.path(svg.rounded_polygon(triangle, 7), fill=theme.accent_gradient(doc), opacity=0.35, filter=glow),
        svg.path(svg.rounded_polygon(triangle, 7), fill="#14161b", stroke=theme.accent_gradient(doc),
                 stroke_width=2.5, stroke_linejoin="round"),
        svg.line(cx, mark_top, cx, mark_bottom, stroke="#ffffff", stroke_width=5, stroke_linecap="round"),
        svg.circle(cx, bottom - (bottom - top) * 0.14, 3, fill="#ffffff"),
    ]


def command_button(doc, theme, box, state, primary=False):
    """A rounded push button with room for a centred caption."""
    radius = 7
    parts = []
    if state == "disable":
        parts.append(svg.rect_of(box, radius, 0.5, fill=SURFACE_LOW, stroke="#22262c"))
        return parts
    if state == "down":
        parts.append(svg.rect_of(box, radius, 0.5, fill="#12151a", stroke=theme.cyan, stroke_width=1.2))
        parts.append(svg.rect_of(box, radius - 1, 1.5, fill=theme.cyan_violet(doc), opacity=0.28))
        parts.append(svg.rect_of(box, radius - 1, 1.5, fill="none", stroke="#000000", stroke_opacity=0.35,
                                 stroke_width=1))
        return parts
    fill = theme.vertical(doc, "button_face", "#272c34", "#1b1f25")
    if state == "over":
        fill = theme.vertical(doc, "button_face_lit", "#2f3640", "#222730")
    parts.append(svg.rect_of(box, radius, 0.5, fill=fill))
    if state == "over":
        parts.append(svg.rect_of(box, radius - 1, 2, fill="none", stroke=theme.cyan, stroke_opacity=0.25,
                                 stroke_width=3))
        parts.append(svg.rect_of(box, radius, 0.5, fill="none", stroke=theme.cyan, stroke_width=1.2))
    elif primary:
        parts.append(svg.rect_of(box, radius, 0.5, fill=theme.accent_gradient(doc), opacity=0.10))
        parts.append(svg.rect_of(box, radius, 0.5, fill="none", stroke=theme.accent_gradient(doc), stroke_width=1.2))
    else:
        parts.append(svg.rect_of(box, radius, 0.5, fill="none", stroke=EDGE, stroke_width=1))
    # Light from above along the top edge.
    parts.append(svg.line(box.left + radius, box.top + 1.5, box.right - radius, box.top + 1.5,
                          stroke="#ffffff", stroke_opacity=0.08, stroke_width=1))
    return parts


def profile_button(doc, theme, box, state):
    """A row of the profile list: a ring marker at the left, the caption centred; "down" is the selected row."""
    radius = 6
    cx, cy = box.left + 16, box.top + box.height / 2
    parts = []
    if state == "down":
        parts.append(svg.rect_of(box, radius, 0.5, fill=theme.cyan_violet(doc), opacity=0.30))
        parts.append(svg.rect_of(box, radius, 0.5, fill="none", stroke=theme.cyan, stroke_opacity=0.7))
        parts.append(svg.rect(box.left + 1, box.top + 6, 3, box.height - 12, 1.5, fill=theme.cyan))
        parts.append(svg.circle(cx, cy, 6, fill=theme.cyan, opacity=0.25))
        parts.append(svg.circle(cx, cy, 3.5, fill=theme.cyan))
        return parts
    if state == "over":
        parts.append(svg.rect_of(box, radius, 0.5, fill=SURFACE_HIGH, stroke=theme.cyan, stroke_opacity=0.45))
        parts.append(svg.circle(cx, cy, 3.5, fill="none", stroke=theme.cyan, stroke_width=1.5))
        return parts
    if state == "disable":
        parts.append(svg.rect_of(box, radius, 0.5, fill=SURFACE_LOW))
        parts.append(svg.circle(cx, cy, 3.5, fill="none", stroke=ICON_DIM, stroke_width=1.5))
        return parts
    parts.append(svg.rect_of(box, radius, 0.5, fill=SURFACE, stroke="#292e36"))
    parts.append(svg.circle(cx, cy, 3.5, fill="none", stroke="#5c6370", stroke_width=1.5))
    return parts


def icon_button(doc, theme, box, state, icon, danger=False):
    """A caption-less button of the title bar: an icon on a plate that shows on hover and press."""
    parts = []
    colour = ICON
    if state == "over":
        plate = theme.magenta if danger else SURFACE_HIGH
        parts.append(svg.rect_of(box, 6, 0.5, fill=plate, opacity=0.9 if danger else 1))
        colour = "#ffffff"
    elif state == "down":
        parts.append(svg.rect_of(box, 6, 0.5, fill="#a01b86" if danger else "#14171c",
                                 stroke=theme.magenta if danger else theme.cyan, stroke_width=1))
        colour = "#ffffff" if danger else theme.cyan
    elif state == "disable":
        colour = ICON_DIM
    parts += ICONS[icon](box.left + box.width / 2, box.top + box.height / 2, colour)
    return parts


def toggle_button(doc, theme, box, state, icon):
    """A caption-less switch; "down" is the switched-on look, lit in the accent colours."""
    parts = command_button(doc, theme, box, "over" if state == "over" else ("disable" if state == "disable" else "normal"))
    cx, cy = box.left + box.width / 2, box.top + box.height / 2
    if state == "down":
        parts = [svg.rect_of(box, 7, 0.5, fill="#12151a"),
                 svg.rect_of(box, 6, 1.5, fill=theme.accent_gradient(doc), opacity=0.35),
                 svg.rect_of(box, 7, 0.5, fill="none", stroke=theme.accent_gradient(doc), stroke_width=1.4),
                 svg.circle(cx, cy, 11, fill="#ffffff", opacity=0.10)]
        parts += ICONS[icon](cx, cy, "#ffffff")
    else:
        parts += ICONS[icon](cx, cy, ICON_DIM if state == "disable" else (theme.cyan if state == "over" else ICON))
    return parts


def label_well(doc, theme, box, state):
    """A text label: a calm recessed strip, the same in every state so the pointer changes nothing."""
    return [svg.rect_of(box, 5, 0.5, fill="#101216", stroke="#1f232a"),
            svg.line(box.left + 5, box.bottom - 1.5, box.right - 5, box.bottom - 1.5,
                     stroke="#ffffff", stroke_opacity=0.04)]


# --- icons, drawn centred on (cx, cy) ------------------------------------------

def gear_icon(cx, cy, colour, radius=8.5, teeth=8):
    points = []
    for tooth in range(teeth):
        centre = 2 * math.pi * tooth / teeth
        for angle, reach in ((-0.36, radius - 2.6), (-0.2, radius), (0.2, radius), (0.36, radius - 2.6)):
            a = centre + angle * 2 * math.pi / teeth
            points.append((cx + reach * math.cos(a), cy + reach * math.sin(a)))
    outline = "M" + " L".join(f"{svg.number(x)},{svg.number(y)}" for x, y in points) + " Z"
    hole = (f"M{svg.number(cx + 3)},{svg.number(cy)} a3,3 0 1,0 -6,0 a3,3 0 1,0 6,0 Z")
    return [svg.path(outline + " " + hole, fill=colour, fill_rule="evenodd")]


def minimise_icon(cx, cy, colour):
    return [svg.line(cx - 6, cy + 0.5, cx + 6, cy + 0.5, stroke=colour, stroke_width=1.8, stroke_linecap="round")]


def close_icon(cx, cy, colour):
    return [svg.path(f"M{svg.number(cx - 5.5)},{svg.number(cy - 5.5)} L{svg.number(cx + 5.5)},{svg.number(cy + 5.5)} "
                     f"M{svg.number(cx + 5.5)},{svg.number(cy - 5.5)} L{svg.number(cx - 5.5)},{svg.number(cy + 5.5)}",
                     stroke=colour, stroke_width=1.8, stroke_linecap="round")]


def sun_icon(cx, cy, colour, core=4.5, inner=7.5, outer=10.5, width=1.8):
    rays = []
    for ray in range(8):
        a = math.pi * ray / 4
        rays.append(f"M{svg.number(cx + inner * math.cos(a))},{svg.number(cy + inner * math.sin(a))} "
                    f"L{svg.number(cx + outer * math.cos(a))},{svg.number(cy + outer * math.sin(a))}")
    return [svg.circle(cx, cy, core, fill=colour),
            svg.path(" ".join(rays), stroke=colour, stroke_width=width, stroke_linecap="round")]


def windows_key_icon(cx, cy, colour):
    side, gap = 4.5, 1.2
    return [svg.rect(cx + dx, cy + dy, side, side, 0.6, fill=colour)
            for dx in (-side - gap / 2, gap / 2) for dy in (-side - gap / 2, gap / 2)]


ICONS = {"gear": gear_icon, "minimise": minimise_icon, "close": close_icon, "lighting": sun_icon}


def draw_button(doc, theme, button, state):
    """The look of one button described in geometry.json (style, rect, icon) in a state."""
    box = Rect.from_list(button["rect"])
    style = button["style"]
    state = "normal" if state == "set" else state
    if style in ("command", "primary"):
        return command_button(doc, theme, box, state, primary=style == "primary")
    if style == "profile":
        return profile_button(doc, theme, box, state)
    if style in ("icon", "close"):
        return icon_button(doc, theme, box, state, button["icon"], danger=style == "close")
    if style == "toggle":
        return toggle_button(doc, theme, box, state, button["icon"])
    if style == "label":
        return label_well(doc, theme, box, state)
    raise ValueError(f"unknown button style '{style}'")
