"""Key caps: a skirt (the cap's sides, seen from above and a little in front) and a dished top face.

Every look stays inside the key's rectangle. The face is left blank: the
page writes the key's legend over it. Looks by state:
  normal   graphite cap, the board's light catching its lower lip;
  over     lit: cyan rim and glow, brighter face;
  down     pressed: the face sinks towards the plate, cyan and violet light;
  disable  dark, flat cap with its light off and a small "not available" mark;
  set      normal cap wearing a violet-to-magenta rim and a glowing corner mark.
"""

from . import svg
from .looks import INK

RADIUS = 6
FACE_RADIUS = 4.5
SIDE = 5          # face inset at the left and right
TOP = 3           # face inset at the top
FRONT = 7         # face inset at the bottom: the front wall is the tallest side
PRESSED_TOP = 5
PRESSED_FRONT = 4


def outline(rect, notch=None, left=0, top=0, right=0, bottom=0):
    """Corner points of a key's outline shrunk by the given insets; notch = (width, upper height) for the ISO Enter."""
    l, t, r, b = rect.left + left, rect.top + top, rect.right - right, rect.bottom - bottom
    if notch is None:
        return [(l, t), (r, t), (r, b), (l, b)]
    notch_width, upper_height = notch
    upper = rect.top + upper_height - bottom
    return [(l, t), (r, t), (r, b), (rect.left + notch_width + left, b),
            (rect.left + notch_width + left, upper), (l, upper)]


def _shape(points, radius, **style):
    return svg.path(svg.rounded_polygon(points, radius), **style)


class KeyPainter:
    def __init__(self, doc, theme, lip_gradient):
        """lip_gradient: url() of the board's light (accent colours across the keyboard)."""
        self.doc = doc
        self.theme = theme
        self.lip = lip_gradient
        define = doc.define
        self.skirt = define("cap_skirt", svg.linear_gradient("cap_skirt", [(0, "#2c3038"), (1, "#16181d")]))
        self.skirt_lit = define("cap_skirt_lit", svg.linear_gradient("cap_skirt_lit", [(0, "#333945"), (1, "#1b1e25")]))
        self.face = define("cap_face", svg.linear_gradient("cap_face", [(0, "#3d434d"), (1, "#2c3038")]))
        self.face_lit = define("cap_face_lit", svg.linear_gradient("cap_face_lit", [(0, "#4f5866"), (1, "#383f4a")]))
        self.face_down = define("cap_face_down", svg.linear_gradient("cap_face_down", [(0, "#23272f"), (1, "#2b3039")]))

    def key(self, rect, state, notch=None):
        return getattr(self, f"_{state}")(rect, notch)

    def printed(self, rect, icon):
        """A key the page never offers: a normal cap with its symbol printed on the face."""
        face = outline(rect, None, SIDE, TOP, SIDE, FRONT)
        cx = (face[0][0] + face[1][0]) / 2
        cy = (face[0][1] + face[2][1]) / 2
        return self._normal(rect, None) + icon(cx, cy)

    # --- looks -------------------------------------------------------------

    def _normal(self, rect, notch):
        return [
            _shape(outline(rect, notch, 0.5, 0.5, 0.5, 0.5), RADIUS, fill=self.skirt, stroke=INK),
            self._lip(rect, notch, 0.45),
            _shape(self._face(rect, notch), FACE_RADIUS, fill=self.face, stroke="#4a515d", stroke_width=0.8),
            self._shine(rect, notch, 0.13),
        ]

    def _over(self, rect, notch):
        cyan = self.theme.cyan
        return [
            _shape(outline(rect, notch, 0.5, 0.5, 0.5, 0.5), RADIUS, fill=self.skirt_lit, stroke=cyan,
                   stroke_width=1.3),
            _shape(outline(rect, notch, 2.2, 2.2, 2.2, 2.2), RADIUS - 1.5, fill="none", stroke=cyan,
                   stroke_opacity=0.30, stroke_width=2.4),
            self._lip(rect, notch, 1.0, colour=cyan),
            _shape(self._face(rect, notch), FACE_RADIUS, fill=self.face_lit, stroke=cyan, stroke_opacity=0.55,
                   stroke_width=0.9),
            _shape(self._face(rect, notch), FACE_RADIUS, fill=cyan, opacity=0.10),
            self._shine(rect, notch, 0.22),
        ]

    def _down(self, rect, notch):
        cyan = self.theme.cyan
        face = outline(rect, notch, SIDE, PRESSED_TOP, SIDE, PRESSED_FRONT)
        return [
            _shape(outline(rect, notch, 0.5, 0.5, 0.5, 0.5), RADIUS, fill="#101216", stroke=cyan, stroke_width=1.4),
            self._lip(rect, notch, 1.0, colour=self.theme.violet, height=2),
            _shape(face, FACE_RADIUS, fill=self.face_down, stroke=cyan, stroke_opacity=0.8, stroke_width=1),
            _shape(face, FACE_RADIUS, fill=self.theme.cyan_violet(self.doc), opacity=0.22),
            # The skirt's upper edge now throws a shadow on the sunken face.
            _shape(face, FACE_RADIUS, fill="none", stroke="#000000", stroke_opacity=0.45, stroke_width=1.5),
        ]

    def _disable(self, rect, notch):
        face = self._face(rect, notch)
        mark_x, mark_y = face[1][0] - 6.5, face[1][1] + 6.5
        return [
            _shape(outline(rect, notch, 0.5, 0.5, 0.5, 0.5), RADIUS, fill="#131519", stroke=INK),
            _shape(face, FACE_RADIUS, fill="#1a1d21", stroke="#262a30", stroke_width=0.8),
            svg.circle(mark_x, mark_y, 3.2, fill="none", stroke="#5d2a4f", stroke_width=1.2),
            svg.line(mark_x - 2.2, mark_y + 2.2, mark_x + 2.2, mark_y - 2.2, stroke="#5d2a4f", stroke_width=1.2),
        ]

    def _set(self, rect, notch):
        magenta = self.theme.magenta
        face = self._face(rect, notch)
        mark_x, mark_y = face[1][0] - 5.5, face[1][1] + 5.5
        return [
            _shape(outline(rect, notch, 0.5, 0.5, 0.5, 0.5), RADIUS, fill=self.skirt,
                   stroke=self.theme.violet_magenta(self.doc), stroke_width=1.5),
            _shape(outline(rect, notch, 2.2, 2.2, 2.2, 2.2), RADIUS - 1.5, fill="none", stroke=self.theme.violet,
                   stroke_opacity=0.35, stroke_width=2.2),
            self._lip(rect, notch, 1.0, colour=magenta),
            _shape(face, FACE_RADIUS, fill=self.face, stroke=self.theme.violet, stroke_opacity=0.75, stroke_width=0.9),
            _shape(face, FACE_RADIUS, fill=self.theme.violet, opacity=0.07),
            self._shine(rect, notch, 0.13),
            svg.circle(mark_x, mark_y, 4.2, fill=magenta, opacity=0.28),
            svg.circle(mark_x, mark_y, 2.2, fill=magenta),
        ]

    # --- parts -------------------------------------------------------------

    @staticmethod
    def _face(rect, notch):
        return outline(rect, notch, SIDE, TOP, SIDE, FRONT)

    def _lip(self, rect, notch, opacity, colour=None, height=2.5):
        """The lower edge of the skirt, catching light from the plate below."""
        left = rect.left + (notch[0] if notch else 0) + 4
        return svg.rect(left, rect.bottom - 3.5, rect.right - 4 - left, height, 1.2,
                        fill=colour or self.lip, opacity=opacity)

    @staticmethod
    def _shine(rect, notch, opacity):
        face = outline(rect, None, SIDE, TOP, SIDE, FRONT)
        y = face[0][1] + 0.8
        return svg.line(face[0][0] + 3, y, face[1][0] - 3, y, stroke="#ffffff", stroke_opacity=opacity,
                        stroke_width=1)
