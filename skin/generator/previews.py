"""Previews of the skinned windows as the programs will show them, for people to look at.

They are not shipped. Each composes the shipped pictures the way the programs
do (every button cut from the state picture of its look) and writes the
captions over them in the fonts the Wine prefix draws them with, cut with an
ellipsis where the programs would cut them. Captions come from the string
files; where a string file or a key is missing, from the samples below, so the
previews also show what a translation has to fit.
"""

import base64
import io
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from . import fontmetrics, svg
from .geometry import Rect
from .keyboard import ENTER_KEY, HIDDEN_KEYS
from .keycaps import outline
from .string_files import LANGUAGE_FILES, read_sections

PAGE_CAPTION_HEIGHT = 14
DISABLED_TEXT = "#808080"
PREVIEW_LANGUAGES = ("en", "ge", "jp")
PAGE_STATES = ("normal", "over", "down", "disable", "set")

SAMPLE_LEGENDS = {
    "en": {
        "Esc": "Esc", "PrintScreen": "PrtSc", "ScrollLock": "ScrLk", "Pause": "Pause", "Grave": "`",
        "Minus": "-", "Equal": "=", "Backspace": "Backspace", "Insert": "Ins", "Home": "Home",
        "PageUp": "PgUp", "NumLock": "Num", "KpDivide": "/", "KpMultiply": "*", "KpMinus": "-", "Tab": "Tab",
        "LeftBracket": "[", "RightBracket": "]", "Backslash": "\\", "Delete": "Del", "End": "End",
        "PageDown": "PgDn", "KpPlus": "+", "CapsLock": "Caps Lock", "Semicolon": ";", "Quote": "'",
        "NonUsHash": "#", "Enter": "Enter", "KpComma": ",", "LeftShift": "Shift", "NonUsBackslash": "\\",
        "Comma": ",", "Period": ".", "Slash": "/", "Ro": "\\", "RightShift": "Shift", "Up": "\u2191",
        "KpEnter": "Enter", "LeftCtrl": "Ctrl", "LeftAlt": "Alt", "Space": "", "RightAlt": "Alt",
        "Menu": "Menu", "RightCtrl": "Ctrl", "Left": "\u2190", "Down": "\u2193", "Right": "\u2192",
        "KpPeriod": ".", "ExtraKey1": "None", "ExtraKey2": "None",
        **{f"F{n}": f"F{n}" for n in range(1, 13)}, **{f"Kp{n}": str(n) for n in range(10)},
    },
    "ge": {
        "Z": "Y", "Y": "Z", "Grave": "^", "Minus": "\u00df", "Equal": "\u00b4", "LeftBracket": "\u00dc",
        "RightBracket": "+", "Semicolon": "\u00d6", "Quote": "\u00c4", "Backslash": "#", "NonUsHash": "#",
        "NonUsBackslash": "<", "Slash": "-", "PrintScreen": "Druck", "ScrollLock": "Rollen", "Insert": "Einfg",
        "Delete": "Entf", "Home": "Pos1", "End": "Ende", "PageUp": "Bild\u2191", "PageDown": "Bild\u2193",
        "Backspace": "R\u00fccktaste", "CapsLock": "Feststell", "LeftShift": "\u21e7", "RightShift": "Umschalt",
        "LeftCtrl": "Strg", "RightCtrl": "Strg", "RightAlt": "Alt Gr", "Menu": "Men\u00fc", "Enter": "Eingabe",
        "KpEnter": "Enter", "Pause": "Pause", "KpComma": ",", "KpPeriod": ",",
    },
    "jp": {
        "Grave": "\u534a\u89d2/\u5168\u89d2", "CapsLock": "\u82f1\u6570", "Equal": "^", "LeftBracket": "@",
        "RightBracket": "[", "Quote": ":", "NonUsHash": "]", "Backslash": "]", "Ro": "\u308d",
        "NonUsBackslash": "\uff3c", "Insert": "\u633f\u5165", "Delete": "\u524a\u9664",
        "Space": "\u30b9\u30da\u30fc\u30b9", "Menu": "\u30e1\u30cb\u30e5\u30fc", "Enter": "Enter",
    },
}
SAMPLE_TEXTS = {
    "en": {"GLOBAL": {"FONT": "Arial", "SIZE": "14"}, "LOADING": {"BEACONET": "Updating keyboard\u2026"},
           "MAIN": {"OK": "OK", "CANCEL": "Cancel", "APPLY": "Apply", "MACRO": "Macro", "LAUNCH": "Launch",
                    "RESETPROFILE": "Reset profile", "EXPORT": "Export", "IMPORT": "Import", "PCMODE": "PC mode",
                    "PROFILE": "Profile ", "LIGHTING": "LIGHTING"},
           "WARN_STRING": {"WARNING": "Warning", "SAVE_CHANGE": "Save the changes to this profile?",
                           "DISABLE": "Disable this key?", "MAXWARN": "A macro holds at most 80 events.",
                           "YES": "Yes", "NO": "No", "OK": "OK"},
           "WARN_DLG": {"TEXT_TITLE": "No Korvex keyboard is connected. Korvex will close now.",
                        "BUTTON_OK_3": "OK"}},
    "ge": {"GLOBAL": {"FONT": "Arial", "SIZE": "14"},
           "MAIN": {"OK": "OK", "CANCEL": "Abbrechen", "APPLY": "\u00dcbernehmen", "MACRO": "Makros",
                    "LAUNCH": "Programm starten", "RESETPROFILE": "Profil zur\u00fccksetzen",
                    "EXPORT": "Profil exportieren", "IMPORT": "Profil importieren", "PCMODE": "PC-Modus",
                    "PROFILE": "Profil ", "LIGHTING": "BELEUCHTUNG"},
           "WARN_STRING": {"WARNING": "Warnung", "SAVE_CHANGE": "\u00c4nderungen an diesem Profil speichern?",
                           "YES": "Ja", "NO": "Nein", "OK": "OK"}},
    "jp": {"GLOBAL": {"FONT": "Meiryo", "SIZE": "16"},
           "MAIN": {"OK": "OK", "CANCEL": "\u30ad\u30e3\u30f3\u30bb\u30eb", "APPLY": "\u9069\u7528",
                    "MACRO": "\u30de\u30af\u30ed", "LAUNCH": "\u8d77\u52d5",
                    "RESETPROFILE": "\u30d7\u30ed\u30d5\u30a1\u30a4\u30eb\u3092\u30ea\u30bb\u30c3\u30c8",
                    "EXPORT": "\u30a8\u30af\u30b9\u30dd\u30fc\u30c8", "IMPORT": "\u30a4\u30f3\u30dd\u30fc\u30c8",
                    "PCMODE": "PC\u30e2\u30fc\u30c9", "PROFILE": "\u30d7\u30ed\u30d5\u30a1\u30a4\u30eb",
                    "LIGHTING": "\u30e9\u30a4\u30c6\u30a3\u30f3\u30b0"},
           "WARN_STRING": {"WARNING": "\u8b66\u544a",
                           "SAVE_CHANGE": "\u3053\u306e\u30d7\u30ed\u30d5\u30a1\u30a4\u30eb\u306e\u5909\u66f4\u3092"
                                          "\u4fdd\u5b58\u3057\u307e\u3059\u304b\uff1f",
                           "YES": "\u306f\u3044", "NO": "\u3044\u3044\u3048", "OK": "OK"}},
}
MENU_LANGUAGES = ["English", "\u7b80\u4f53\u4e2d\u6587", "Deutsch", "Fran\u00e7ais", "\u65e5\u672c\u8a9e",
                  "\ud55c\uad6d\uc5b4", "\u7e41\u9ad4\u4e2d\u6587"]
# Keys shown with a mark in the mixed previews: assigned (W, A, S, D, F5, M1), disabled (Caps Lock), hovered (G).
MIXED_SET = ("W", "A", "S", "D", "F5", "ExtraKey1")
MIXED_DISABLED = ("CapsLock",)
MIXED_HOVER = "G"


def preview_files(percent):
    names = [f"page_{state}.png" for state in PAGE_STATES]
    names += [f"page_{language}.png" for language in PREVIEW_LANGUAGES]
    names += [f"warn_question_{language}.png" for language in PREVIEW_LANGUAGES]
    names += ["warn_notice_en.png", "warn_balloon_en.png", "frame_warn_en.png", "menu_en.png", "menu_ge.png",
              f"progress_{percent}.png"]
    return names


class Texts:
    """A language's texts: its string file in the product folder, then the samples."""

    def __init__(self, dist, language):
        source = {"en": "en.xml", "ge": "ge.xml", "fr": "fr.xml", "jp": "jp.xml"}[language]
        path = Path(dist) / LANGUAGE_FILES[source]
        self.sections = read_sections(_utf8_copy(path)) if path.is_file() else {}
        self.samples = SAMPLE_TEXTS[language]
        self.legends = {**SAMPLE_LEGENDS["en"], **SAMPLE_LEGENDS.get(language, {})}

    def get(self, section, key):
        found = self.sections.get(section, {}).get(key)
        if found is not None:
            return found
        return self.samples.get(section, {}).get(key, SAMPLE_TEXTS["en"].get(section, {}).get(key, ""))

    @property
    def font(self):
        return self.get("GLOBAL", "FONT") or "Arial"

    @property
    def size(self):
        return int(self.get("GLOBAL", "SIZE") or 14)

    def key_caption(self, place):
        """The legend as the key button draws it: "&&" is one ampersand (a single one marks a mnemonic)."""
        found = self.sections.get("KEYBOARD", {}).get(f"BUTTON_{place.index + 1}")
        if found is not None:
            return found.replace("&&", "&")
        return self.legends.get(place.name, place.name if len(place.name) == 1 else "")


def _utf8_copy(path):
    """The programs' UTF-16 file as a stream ElementTree reads."""
    text = path.read_bytes()[2:].decode("utf-16-le").replace('encoding="utf-16"', 'encoding="utf-8"')
    return io.BytesIO(text.encode("utf-8"))


# --- composing ----------------------------------------------------------------

class Composer:
    """An SVG preview over a set of pictures: looks cut from them, captions over them."""

    def __init__(self, width, height, pictures):
        self.doc = svg.Document(width, height)
        self.pictures = pictures  # look name -> picture file
        self._defined = set()

    def picture(self, look, x=0, y=0, crop=None):
        ident = f"picture_{look}"
        if ident not in self._defined:
            self._defined.add(ident)
            data = base64.b64encode(Path(self.pictures[look]).read_bytes()).decode("ascii")
            mime = "image/jpeg" if str(self.pictures[look]).endswith(".jpg") else "image/png"
            self.doc.define(ident, f'<image id="{ident}" xlink:href="data:{mime};base64,{data}"/>')
        return f'<use xlink:href="#{ident}" x="{x}" y="{y}"' + (f' clip-path="{crop}"' if crop else "") + "/>"

    def look(self, look, box, notch=None):
        """The part of picture look inside box (the ISO Enter's outline with a notch)."""
        ident = f"pattern_{look}"
        self.doc.define(ident, f'<pattern id="{ident}" patternUnits="userSpaceOnUse" x="0" y="0" '
                               f'width="{self.doc.width}" height="{self.doc.height}">{self.picture(look)}</pattern>')
        fill = f"url(#{ident})"
        if notch is None:
            self.doc.add(svg.rect_of(box, fill=fill))
        else:
            self.doc.add(svg.path("M" + " L".join(f"{x},{y}" for x, y in outline(box, notch)) + " Z", fill=fill))

    def caption(self, text, box, face, height, colour, align="centre", indent=0, weight=None):
        """A single-line caption, vertically centred, cut with an ellipsis as GDI does."""
        room = box.width - indent
        text = fontmetrics.fit(text, face, height, room)
        if not text:
            return
        width = fontmetrics.text_width(text, face, height)
        primary = fontmetrics.load_face(fontmetrics.rendering_face(face))
        baseline = box.top + (box.height - height) / 2 + primary.ascent_pixels(height)
        x = box.left + indent if align == "left" else box.left + (box.width - width) / 2
        self._runs(text, face, height, x, baseline, colour, weight)

    def paragraph(self, text, box, face, height, colour, weight=None):
        """Word-wrapped text from the top of box, one line per cell height."""
        lines, line = [], ""
        for token in _wrap_tokens(text):
            candidate = line + token
            if line and fontmetrics.text_width(candidate.rstrip(), face, height) > box.width:
                lines.append(line.rstrip())
                line = token.lstrip()
            else:
                line = candidate
        lines.append(line.rstrip())
        primary = fontmetrics.load_face(fontmetrics.rendering_face(face))
        for number, content in enumerate(lines):
            self._runs(content, face, height, box.left, box.top + number * height + primary.ascent_pixels(height),
                       colour, weight)

    def _runs(self, text, face, height, x, baseline, colour, weight):
        for run_face, part in fontmetrics.runs(text, face):
            font = fontmetrics.load_face(run_face)
            family = run_face.replace(" Bold", "")
            self.doc.add(svg.text(x, baseline, part, font_family=family, font_size=round(font.em_pixels(height), 2),
                                  font_weight=weight, fill=colour))
            x += fontmetrics.text_width(part, face, height)


def _wrap_tokens(text):
    tokens, word = [], ""
    for char in text:
        if char == " ":
            tokens.append(word + " ")
            word = ""
        elif ord(char) >= 0x2E80:  # CJK text breaks between any two characters
            if word:
                tokens.append(word)
            tokens.append(char)
            word = ""
        else:
            word += char
    if word:
        tokens.append(word)
    return tokens


# --- the previews -------------------------------------------------------------

def write_previews(geometry, renderer, dist, preview_dir, keys, page, dialogs, percent):
    dist, preview_dir = Path(dist), Path(preview_dir)
    from .page import STATE_FILES
    pictures = {state: dist / "Skins" / name for state, name in STATE_FILES.items()}
    jobs = []
    english = Texts(dist, "en")
    for state in PAGE_STATES:
        doc = _page(page, pictures, keys["standard"], english, {"*": state}).doc
        jobs.append(renderer.preview(doc, f"preview_page_{state}", preview_dir / f"page_{state}.png"))
    for language in PREVIEW_LANGUAGES:
        texts = Texts(dist, language)
        marks = {name: "set" for name in MIXED_SET}
        marks.update({name: "disable" for name in MIXED_DISABLED})
        marks[MIXED_HOVER] = "over"
        doc = _page(page, pictures, keys["standard"], texts, marks, selected_profile=1).doc
        jobs.append(renderer.preview(doc, f"preview_page_{language}", preview_dir / f"page_{language}.png"))
        jobs.append(renderer.preview(_warning_box(geometry, dist, texts, "Warn_Question").doc,
                                     f"preview_question_{language}", preview_dir / f"warn_question_{language}.png"))
    jobs.append(renderer.preview(_warning_box(geometry, dist, english, "Warn_Notice").doc, "preview_notice",
                                 preview_dir / "warn_notice_en.png"))
    jobs.append(renderer.preview(_balloon(geometry, dist, english, dialogs).doc, "preview_balloon",
                                 preview_dir / "warn_balloon_en.png"))
    jobs.append(renderer.preview(_frame_box(geometry, dist, english).doc, "preview_frame",
                                 preview_dir / "frame_warn_en.png"))
    for language in ("en", "ge"):
        jobs.append(renderer.preview(_menu(geometry, dist, pictures, Texts(dist, language)).doc,
                                     f"preview_menu_{language}", preview_dir / f"menu_{language}.png"))
    jobs.append(renderer.preview(_progress(geometry, dist, english, percent).doc, "preview_progress",
                                 preview_dir / f"progress_{percent}.png"))
    for job in jobs:
        job.result()


def _page(page, pictures, places, texts, marks, selected_profile=None):
    """The page with every key in marks[name] (or marks["*"]) and the buttons in marks["*"] (default normal)."""
    width, height = page.width, page.height
    composer = Composer(width, height, pictures)
    everything = marks.get("*", "normal")
    # The state picture shows every button and key in that state; only the exceptions are cut in.
    composer.doc.add(composer.picture(everything))
    font, size = texts.font, texts.size
    notch = page.enter_notch()
    for button in page.buttons():
        box = Rect.from_list(button["rect"])
        look = everything
        if button["key"] == f"BUTTON_PROFILE_{selected_profile}":
            look = "down"
        if button["key"] == "BUTTON_LAUNCH" and selected_profile is not None:
            look = "disable"
        look = "normal" if look == "set" else look
        if look != everything:
            composer.look(look, box)
        caption = _page_caption(button["key"], texts)
        if caption:
            colour = DISABLED_TEXT if look == "disable" else "#ffffff"
            composer.caption(caption, box, font, PAGE_CAPTION_HEIGHT, colour)
    for place in places:
        if place.index in HIDDEN_KEYS:
            continue
        look = marks.get(place.name, everything)
        if look != everything:
            composer.look(look, place.rect, notch if place.index == ENTER_KEY else None)
        caption = texts.key_caption(place)
        if caption:
            # The page centres a legend over the whole button; the Enter's shape then shows what falls inside it.
            colour = DISABLED_TEXT if look == "disable" and everything == "disable" else "#ffffff"
            composer.caption(caption, place.rect, font, size, colour)
    lighting = Rect.from_list(page.layout["lighting_text"])
    composer.caption(texts.get("MAIN", "LIGHTING"), lighting, "Arial", 16, "#ffffff", align="left")
    return composer


def _page_caption(key, texts):
    captions = {"BUTTON_OK": "OK", "BUTTON_APPLY": "APPLY", "BUTTON_CANCEL": "CANCEL", "BUTTON_MACRO": "MACRO",
                "BUTTON_LAUNCH": "LAUNCH", "BUTTON_RESET": "RESETPROFILE", "BUTTON_EXPORT": "EXPORT",
                "BUTTON_IMPORT": "IMPORT"}
    if key in captions:
        return texts.get("MAIN", captions[key])
    if key == "BUTTON_PROFILE_0":
        return texts.get("MAIN", "PCMODE")
    if key.startswith("BUTTON_PROFILE_"):
        return f"{texts.get('MAIN', 'PROFILE')}{key[-1]}"
    return texts.get("MAIN", key) if key in ("BUTTON_SETTING", "BUTTON_MIN", "BUTTON_CLOSE") else ""


def _dialog_pictures(dist, folder, stem):
    return {state: Path(dist) / folder / f"{stem}_{suffix}.jpg"
            for state, suffix in (("normal", "Normal"), ("over", "Over"), ("down", "Down"))}


def _warning_box(geometry, dist, texts, stem):
    layout = geometry.section("warning")
    width, height = layout["size"]
    composer = Composer(width, height, _dialog_pictures(dist, "Skins/Warn", stem))
    composer.doc.add(composer.picture("normal"))
    question = stem == "Warn_Question"
    buttons = layout["buttons"]["question" if question else "notice"]
    for button, caption in zip(buttons, ("YES", "NO") if question else ("OK",)):
        box = Rect.from_list(button["rect"])
        look = "over" if button is buttons[0] else "normal"
        composer.look(look, box)
        composer.caption(texts.get("WARN_STRING", caption), box, texts.font, PAGE_CAPTION_HEIGHT, "#ffffff")
    title = Rect.from_list(layout["title_rect"])
    composer.paragraph(texts.get("WARN_STRING", "WARNING"), Rect(title.left, title.top, 640, title.bottom),
                       "Tahoma", 40, "#ffffff", weight="bold")
    message = Rect.from_list(layout["message_rect"])
    composer.paragraph(texts.get("WARN_STRING", "SAVE_CHANGE" if question else "MAXWARN"), message, "Tahoma", 18,
                       "#ffffff")
    return composer


def _balloon(geometry, dist, texts, dialogs):
    layout = geometry.section("balloon")
    width, height = layout["size"]
    composer = Composer(width, height, _dialog_pictures(dist, "Skins/Warn", "Warn_Balloon"))
    points, radii = dialogs.balloon_outline()
    clip = composer.doc.define("balloon", svg.clip_path("balloon", svg.path(svg.rounded_polygon(points, radii))))
    composer.doc.add(composer.picture("normal", crop=clip))
    for button, caption in zip(layout["buttons"], ("YES", "NO")):
        box = Rect.from_list(button["rect"])
        composer.caption(texts.get("WARN_STRING", caption), box, texts.font, PAGE_CAPTION_HEIGHT, "#ffffff")
    composer.paragraph(texts.get("WARN_STRING", "WARNING"), Rect.from_list(layout["title_rect"]), "Tahoma", 20,
                       "#ff0000", weight="bold")
    composer.paragraph(texts.get("WARN_STRING", "DISABLE"), Rect.from_list(layout["message_rect"]), "Tahoma", 18,
                       "#ffffff")
    return composer


def _frame_box(geometry, dist, texts):
    layout = geometry.section("frame_warning")
    width, height = layout["size"]
    composer = Composer(width, height, _dialog_pictures(dist, "FrameSkins/Warn", "Frame_Warn_Notice"))
    composer.doc.add(composer.picture("normal"))
    label = Rect.from_list(layout["buttons"]["TEXT_TITLE"])
    composer.paragraph(texts.get("WARN_DLG", "TEXT_TITLE"), Rect(label.left, label.top + 24, label.right, label.bottom),
                       texts.font, 18, "#ffffff")
    composer.caption(texts.get("WARN_DLG", "BUTTON_OK_3"), Rect.from_list(layout["buttons"]["BUTTON_OK_3"]),
                     texts.font, texts.size, "#ffffff")
    return composer


def _menu(geometry, dist, pictures, texts):
    """The top left of the page with the settings menu open below its button, one row under the pointer."""
    menu = geometry.section("menu")
    width, height = menu["size"]
    row = menu["row_height"]
    page = geometry.section("page")
    setting = next(Rect.from_list(button["rect"]) for button in page["buttons"] if button["key"] == "BUTTON_SETTING")
    left, top = setting.left, setting.bottom
    composer = Composer(left + width + 18 + 150, top + height + 60,
                        {**pictures, "menu_normal": Path(dist) / "Skins/Menu_normal.jpg",
                         "menu_over": Path(dist) / "Skins/Menu_over.jpg"})
    composer.doc.add(composer.picture("normal"))
    composer.doc.add(svg.rect(left + width, top, 18, height, fill="#2b3039"))
    composer.doc.add(composer.picture("menu_normal", left, top))
    items = [texts.get("MAIN", "IMPORT"), texts.get("MAIN", "EXPORT")] + MENU_LANGUAGES
    hovered = 2
    for index, item in enumerate(items):
        box = Rect(left, top + index * row, left + width, top + (index + 1) * row)
        if index == hovered:
            clip = composer.doc.define("menu_row", svg.clip_path("menu_row", svg.rect_of(box)))
            composer.doc.add(composer.picture("menu_over", left, top, crop=clip))
        composer.caption(item, box, texts.font, texts.size, "#000000", align="left", indent=5)
    return composer


def _progress(geometry, dist, texts, percent):
    """The progress window at percent with the English bar text, outside its shape transparent."""
    layout = geometry.section("progress_window")
    width, height = layout["size"]
    composer = Composer(width, height, {"empty": Path(dist) / "Skins/updatebar_n.jpg",
                                        "full": Path(dist) / "Skins/updatebar_o.jpg"})
    shape = composer.doc.define("progress_shape", svg.clip_path(
        "progress_shape", svg.rect(0, 0, width, height, layout["corner_radius"])))
    composer.doc.add(composer.picture("empty", crop=shape))
    composer.look("full", Rect(0, 0, max(percent * width // 100, 1), height))
    font = layout["text_font"]
    composer.caption(texts.get("LOADING", "BEACONET"), Rect.from_list(layout["text_rect"]), "Arial Bold",
                     font["height"], geometry.colour(font["colour"]), weight="bold")
    return composer
