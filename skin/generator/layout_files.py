"""The skin's XML files: which picture each window loads and where each button and key sits.

Rectangles are written as the programs parse them: "id,left,top,width,height,tool tip,flag",
the flag TRUE making a toggle button. Tool tips cannot hold commas.
"""

from .geometry import Rect
from .xml_files import write_document


def skin_rect(ident, rect, tooltip="", toggle=False):
    if "," in tooltip:
        raise ValueError(f"tool tip '{tooltip}' holds a comma, which ends the rectangle's fields")
    return f"{ident},{rect.left},{rect.top},{rect.width},{rect.height},{tooltip},{'TRUE' if toggle else 'FALSE'}"


def rect_section(entries):
    """entries: (key, Rect, tool tip, toggle) in order; ids count from 1."""
    return {key: skin_rect(number, rect, tooltip, toggle)
            for number, (key, rect, tooltip, toggle) in enumerate(entries, start=1)}


def button_entries(buttons):
    return [(button["key"], Rect.from_list(button["rect"]), button.get("tooltip", ""), button.get("toggle", False))
            for button in buttons]


def keyboard_buttons(places):
    """KeyboardButtons.xml: key index i is BUTTON_<i+1>."""
    return {"KEYBOARD": rect_section([(f"BUTTON_{place.index + 1}", place.rect, "", False) for place in places])}


def write_settings_files(dist, pictures, page, warning, balloon, profile_icon, keys_by_layout, editor_buttons=None):
    """Skins.xml, Buttons.xml and the two KeyboardButtons.xml of the settings library.

    pictures: {section: {key: file name}} for Skins.xml; editor_buttons: the editors' own sections of Buttons.xml.
    """
    exit_button = warning["buttons"]["exit"]
    buttons = {
        "MAIN": rect_section(button_entries(page["buttons"])
                             + [("PROFILE_ICON", Rect.from_list(profile_icon), "", False)]),
        "WARN_DLG": rect_section(button_entries(warning["buttons"]["question"] + warning["buttons"]["notice"]
                                                + [exit_button])),
        "DISABLE_DLG": rect_section(button_entries(balloon["buttons"])),
        **(editor_buttons or {}),
    }
    written = [write_document(dist / "Skins.xml", pictures), write_document(dist / "Buttons.xml", buttons)]
    for layout, folder in (("standard", dist), ("uk", dist / "Skins" / "Languages" / "UK")):
        written.append(write_document(folder / "KeyboardButtons.xml", keyboard_buttons(keys_by_layout[layout])))
    return written


def write_frame_files(dist, mask_file, warning_pictures, frame_buttons):
    """FrameSkins.xml and FrameButtons.xml of the main program.

    warning_pictures: {kind: {MAIN_NORMAL, MAIN_OVER, MAIN_DOWN}} for WARN_0 .. WARN_9.
    """
    skins = {"BASE": {"BK_MASK": mask_file}, "DEBUG": {"DEBUG": "0", "DEBUG_NAME": "Korvex"}}
    for kind in sorted(warning_pictures):
        skins[f"WARN_{kind}"] = warning_pictures[kind]
    buttons = {"WARN_DLG": rect_section([(key, Rect.from_list(rect), "", False)
                                         for key, rect in frame_buttons.items()])}
    return [write_document(dist / "FrameSkins.xml", skins), write_document(dist / "FrameButtons.xml", buttons)]
