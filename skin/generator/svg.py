"""SVG building blocks and the renderer that turns SVG documents into the pictures the programs load.

Painters write plain SVG: a picture is one document, so a designer can open
the SVG sources (generate.py --keep-svg DIR) in any editor. librsvg's
rsvg-convert renders them to PNG; ImageMagick's convert turns the PNG into the
JPEG the programs read. Masks are not rendered here: they must be exact to
the pixel and are written by bitmaps.py.
"""

import hashlib
import shutil
import subprocess
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path
from xml.sax.saxutils import escape

JPEG_QUALITY = 95
# The machine is shared: never more than two renderers at once.
PARALLEL_JOBS = 2


def number(value):
    """A coordinate as SVG text: integers stay integers, other values get at most two decimals."""
    if float(value).is_integer():
        return str(int(value))
    return f"{value:.2f}".rstrip("0")


def attributes(**values):
    """Keyword arguments as SVG attributes; underscores become hyphens, None is left out."""
    parts = []
    for name, value in values.items():
        if value is None:
            continue
        if isinstance(value, float):
            value = number(value)
        parts.append(f'{name.rstrip("_").replace("_", "-")}="{escape(str(value), {chr(34): "&quot;"})}"')
    return " ".join(parts)


def rect(x, y, width, height, radius=0, **style):
    return f'<rect {attributes(x=x, y=y, width=width, height=height, rx=radius or None, **style)}/>'


def rect_of(box, radius=0, inset=0, **style):
    """An SVG rectangle covering the pixels of box (a Rect), shrunk by inset."""
    return rect(box.left + inset, box.top + inset, box.width - 2 * inset, box.height - 2 * inset, radius, **style)


def path(d, **style):
    return f'<path {attributes(d=d, **style)}/>'


def line(x1, y1, x2, y2, **style):
    return f'<line {attributes(x1=x1, y1=y1, x2=x2, y2=y2, **style)}/>'


def circle(cx, cy, r, **style):
    return f'<circle {attributes(cx=cx, cy=cy, r=r, **style)}/>'


def text(x, y, content, **style):
    return f'<text {attributes(x=x, y=y, **style)}>{escape(content)}</text>'


def group(children, **style):
    return f'<g {attributes(**style)}>' + "".join(children) + "</g>"


def linear_gradient(ident, stops, x1=0, y1=0, x2=0, y2=1, user_space=False):
    """stops: (offset, colour) or (offset, colour, opacity)."""
    units = "userSpaceOnUse" if user_space else None
    body = "".join(_stop(*stop) for stop in stops)
    return (f'<linearGradient {attributes(id=ident, x1=x1, y1=y1, x2=x2, y2=y2, gradientUnits=units)}>'
            f'{body}</linearGradient>')


def radial_gradient(ident, stops, cx, cy, r, user_space=True, scale_y=None):
    units = "userSpaceOnUse" if user_space else None
    transform = None
    if scale_y is not None:
        transform = f"translate(0 {number(cy)}) scale(1 {number(scale_y)}) translate(0 {number(-cy)})"
    body = "".join(_stop(*stop) for stop in stops)
    return (f'<radialGradient {attributes(id=ident, cx=cx, cy=cy, r=r, gradientUnits=units, gradientTransform=transform)}>'
            f'{body}</radialGradient>')


def blur_filter(ident, deviation, margin="30%"):
    return (f'<filter {attributes(id=ident, x=f"-{margin}", y=f"-{margin}", width="160%", height="160%")}>'
            f'<feGaussianBlur stdDeviation="{number(deviation)}"/></filter>')


def clip_path(ident, *shapes):
    return f'<clipPath id="{ident}">' + "".join(shapes) + "</clipPath>"


def _stop(offset, colour, opacity=None):
    return f'<stop {attributes(offset=offset, stop_color=colour, stop_opacity=opacity)}/>'


def rounded_polygon(points, radius):
    """A closed path through points with every corner rounded (convex and concave alike).

    radius is one number for every corner or a list with one per point.
    """
    count = len(points)
    radii = radius if isinstance(radius, (list, tuple)) else [radius] * count
    parts = []
    for i in range(count):
        previous, corner, following = points[i - 1], points[i], points[(i + 1) % count]
        start = _towards(corner, previous, radii[i])
        end = _towards(corner, following, radii[i])
        parts.append(f'{"M" if i == 0 else "L"}{number(start[0])},{number(start[1])}')
        parts.append(f'Q{number(corner[0])},{number(corner[1])} {number(end[0])},{number(end[1])}')
    return " ".join(parts) + " Z"


def _towards(origin, target, distance):
    dx, dy = target[0] - origin[0], target[1] - origin[1]
    length = (dx * dx + dy * dy) ** 0.5
    step = min(distance, length / 2) / length
    return origin[0] + dx * step, origin[1] + dy * step


class Document:
    """One SVG picture: definitions plus painted elements, in painting order."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self._def_ids = set()
        self.body = []

    def define(self, ident, markup):
        """Adds a definition once; returns the url() that refers to it."""
        if ident not in self._def_ids:
            self._def_ids.add(ident)
            self.defs.append(markup)
        return f"url(#{ident})"

    def add(self, *elements):
        self.body.extend(elements)

    def markup(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'width="{self.width}" height="{self.height}" viewBox="0 0 {self.width} {self.height}">\n'
                f'<defs>\n' + "\n".join(self.defs) + '\n</defs>\n' + "\n".join(self.body) + '\n</svg>\n')


class Renderer:
    """Renders SVG documents to PNG, JPEG or PNG previews, at most PARALLEL_JOBS at a time.

    Identical documents are rendered once and the result copied, so layouts
    that share their pictures cost nothing extra.
    """

    def __init__(self, scratch, rsvg=None, convert=None):
        self.scratch = Path(scratch)
        self.scratch.mkdir(parents=True, exist_ok=True)
        self.rsvg = rsvg or shutil.which("rsvg-convert")
        self.convert = convert or shutil.which("convert")
        if not self.rsvg:
            raise RuntimeError("rsvg-convert was not found (tools/deps.sh installs librsvg2-bin)")
        if not self.convert:
            raise RuntimeError("ImageMagick's convert was not found (tools/deps.sh installs it)")
        self._pool = ThreadPoolExecutor(max_workers=PARALLEL_JOBS)
        self._rendered = {}  # document digest -> future of its PNG

    def png(self, document, name):
        """Renders document once; returns a future of the PNG path in the scratch folder."""
        markup = document.markup() if isinstance(document, Document) else document
        digest = hashlib.sha1(markup.encode("utf-8")).hexdigest()
        if digest not in self._rendered:
            svg_path = self.scratch / f"{name}.svg"
            svg_path.write_text(markup, encoding="utf-8")
            self._rendered[digest] = self._pool.submit(self._render, svg_path, self.scratch / f"{name}.png")
        return self._rendered[digest]

    def jpeg(self, document, name, target):
        """Renders document into the JPEG target; returns a future of target."""
        rendered = self.png(document, name)
        return self._pool.submit(self._encode_jpeg, rendered, Path(target))

    def bitmap(self, document, name, target):
        """Renders document into a 24-bit BMP target (a bitmap resource); returns a future of target."""
        rendered = self.png(document, name)
        return self._pool.submit(self._encode_bitmap, rendered, Path(target))

    def preview(self, document, name, target):
        rendered = self.png(document, name)
        return self._pool.submit(self._copy, rendered, Path(target))

    def close(self):
        self._pool.shutdown(wait=True)

    def _render(self, svg_path, png_path):
        self._run([self.rsvg, "--format", "png", "--output", str(png_path), str(svg_path)])
        return png_path

    def _encode_jpeg(self, rendered, target):
        target.parent.mkdir(parents=True, exist_ok=True)
        # Full-resolution colour: thin accent lines smear with chroma subsampling.
        self._run([self.convert, str(rendered.result()), "-background", "black", "-alpha", "remove", "-strip",
                   "-sampling-factor", "4:4:4", "-quality", str(JPEG_QUALITY), f"JPEG:{target}"])
        return target

    def _encode_bitmap(self, rendered, target):
        target.parent.mkdir(parents=True, exist_ok=True)
        self._run([self.convert, str(rendered.result()), "-background", "black", "-alpha", "remove", "-strip",
                   "-type", "TrueColor", f"BMP3:{target}"])
        return target

    def _copy(self, rendered, target):
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(rendered.result(), target)
        return target

    @staticmethod
    def _run(command):
        result = subprocess.run(command, capture_output=True, text=True)
        if result.returncode != 0:
            raise RuntimeError(f"{Path(command[0]).name} failed ({result.returncode}): "
                               f"{' '.join(command)}\n{result.stderr}")
