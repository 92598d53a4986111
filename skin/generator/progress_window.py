"""Paints the service's progress window: its shape, its empty look and its full look.

The service paints the empty picture over the whole window and then the full
picture from the left edge up to the filled width, over the whole height. So
both are complete pictures of the window that differ only inside the bar band;
the text rectangle, where the service writes the bar text, stays calm and
identical in both.
"""

from . import bitmaps, svg
from .geometry import Rect
from .looks import Theme

MASK_FILE = "updatebar_Mask.bmp"
EMPTY_FILE = "updatebar_n.jpg"
FULL_FILE = "updatebar_o.jpg"


class ProgressWindowPainter:
    def __init__(self, geometry):
        self.g = geometry
        self.layout = geometry.section("progress_window")
        self.theme = Theme(geometry)
        self.size = tuple(self.layout["size"])
        self.window = Rect(0, 0, *self.size)
        self.text_rect = Rect.from_list(self.layout["text_rect"])
        self.track = Rect.from_list(self.layout["track"]["rect"])
        self.bar_band = Rect.from_list(self.layout["bar_band"])
        self._check_layout()

    def _check_layout(self):
        for name, rect in (("text rectangle", self.text_rect), ("track", self.track),
                           ("bar band", self.bar_band)):
            if not self.window.contains(rect):
                raise ValueError(f"progress window: the {name} {rect} lies outside the window {self.size}")
        if not self.bar_band.contains(self.track):
            raise ValueError("progress window: the track must lie inside the bar band")
        if self.bar_band.overlaps(self.text_rect):
            raise ValueError("progress window: the bar band must leave the text rectangle alone")

    def write_mask(self, path):
        """Black window on white, exactly the rounded rectangle: the service keeps every pixel that is not pure white."""
        return bitmaps.write_mask(path, *self.size, bitmaps.rounded_rect(self.window, self.layout["corner_radius"]))

    def document(self, full):
        width, height = self.size
        doc = svg.Document(width, height)
        doc.add(*self._background(doc), *self._wordmark(doc), *self._key_dots(doc), *self._track(doc))
        if full:
            doc.add(*self._filled_bar(doc))
        return doc

    def _background(self, doc):
        width, height = self.size
        radius = self.layout["corner_radius"]
        border = self.layout["border"]
        half = border["width"] / 2
        body = self.theme.vertical(doc, "progress_body", self.g.colour("graphite_top"), self.g.colour("graphite_bottom"))
        sheen_colour = self.g.colour("graphite_sheen")
        sheen = doc.define("progress_sheen", svg.radial_gradient(
            "progress_sheen", [(0, sheen_colour), (1, sheen_colour, 0)], width / 2, 0, width * 2 / 3,
            scale_y=height / (width * 2 / 3)))
        highlight = doc.define("progress_highlight", svg.linear_gradient("progress_highlight", [
            (0, "#ffffff", 0), (0.1, "#ffffff", 1), (0.9, "#ffffff", 1), (1, "#ffffff", 0)], 0, 0, 1, 0))
        colours = doc.define("progress_border", svg.linear_gradient(
            "progress_border", [(i / 2, colour) for i, colour in enumerate(self.g.colours(border["colours"]))],
            0, 0, 1, 0))
        y = border["width"] + 0.5
        return [
            svg.rect(0, 0, width, height, fill=self.g.colour("graphite_bottom")),
            svg.rect(0, 0, width, height, radius, fill=body),
            svg.rect(0, 0, width, height, radius, fill=sheen),
            svg.rect(half, half, width - 2 * half, height - 2 * half, radius - half, fill="none", stroke=colours,
                     stroke_width=border["width"], stroke_opacity=border["opacity"]),
            svg.rect(radius, y - 0.5, width - 2 * radius, 1, fill=highlight, opacity=self.layout["top_highlight_opacity"]),
        ]

    def _wordmark(self, doc):
        layout = self.layout["wordmark"]
        x, y = layout["origin"]
        return [svg.text(x, y + layout["point_size"] - 2, layout["text"], font_family=self.g.picture_font,
                         font_weight="bold", font_size=layout["point_size"], letter_spacing=layout["letter_spacing"],
                         fill=self.g.colour(layout["colour"]))]

    def _key_dots(self, doc):
        """Three small key caps in the accent colours: the keyboard's lighting in miniature."""
        layout = self.layout["key_dots"]
        x, y = layout["origin"]
        side = layout["size"]
        dots = [svg.rect(x + i * (side + layout["gap"]), y, side, side, 2, fill=colour)
                for i, colour in enumerate(self.g.colours(layout["colours"]))]
        glow = doc.define("dot_glow", svg.blur_filter("dot_glow", 3, "100%"))
        return [svg.group([svg.group(dots, filter=glow), *dots], opacity=layout["opacity"])]

    def _track(self, doc):
        layout = self.layout["track"]
        track = self.track
        rim = doc.define("track_rim", svg.linear_gradient("track_rim", [(0, "#ffffff", 0), (1, "#ffffff", 1)]))
        return [
            svg.rect_of(track, layout["radius"], fill=layout["fill"]),
            # A recessed groove: the rim catches light along its lower edge only.
            svg.rect(track.left - 0.5, track.top - 0.5, track.width + 1, track.height + 1, layout["radius"] + 0.5,
                     fill="none", stroke=rim, stroke_opacity=layout["rim_opacity"]),
        ]

    def _filled_bar(self, doc):
        layout = self.layout["fill"]
        bar = self.track.inset(layout["inset"])
        radius = self.layout["track"]["radius"] - layout["inset"]
        colours = doc.define("fill_colours", svg.linear_gradient(
            "fill_colours", [(i / 2, colour) for i, colour in enumerate(self.g.colours(layout["colours"]))],
            bar.left, 0, bar.right, 0, user_space=True))
        glow = doc.define("fill_glow", svg.blur_filter("fill_glow", layout["glow_sigma"], "100%"))
        gloss = doc.define("fill_gloss", svg.linear_gradient("fill_gloss", [(0, "#ffffff"), (0.5, "#ffffff", 0),
                                                                              (1, "#ffffff", 0)]))
        band = doc.define("bar_band", svg.clip_path("bar_band", svg.rect_of(self.bar_band)))
        return [svg.group([
            svg.rect_of(bar, radius, fill=colours, opacity=layout["glow_opacity"], filter=glow),
            svg.rect_of(bar, radius, fill=colours),
            svg.rect_of(bar, radius, fill=gloss, opacity=layout["gloss_opacity"]),
        ], clip_path=band)]
