#!/usr/bin/env python3
"""Builds the skin: every picture, layout and string file the programs load, from the sources in this folder.

    generate.py --dist DIR [--preview DIR] [--keep-svg DIR]
    generate.py --list-outputs --dist DIR [--preview DIR]
    generate.py --bitmap-resources DIR


DIR is the product folder (the programs' own folder). Previews (PNG, not
shipped) go to the preview folder when one is given: the windows as the
programs show them, with sample captions written in the fonts the Wine prefix
uses. --list-outputs prints the files a run writes, one per line, for the build.
--bitmap-resources draws only the pictures the programs carry as bitmap
resources (the scroll bars, the macro event icons) into DIR, for their resource scripts.
"""

import argparse
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree
from pathlib import Path

# The generator runs from the source tree; keep its byte-code caches out of it.
sys.dont_write_bytecode = True

from generator import geometry, key_table, layout_files, previews, string_files  # noqa: E402
from generator.dialogs import DialogPainter, picture_names  # noqa: E402
from generator import key_assign  # noqa: E402
from generator import lighting  # noqa: E402
from generator.macro import STATE_FILES as MACRO_FILES, MacroPainter  # noqa: E402
from generator.menu import NORMAL_FILE as MENU_NORMAL, OVER_FILE as MENU_OVER, MenuPainter  # noqa: E402
from generator.page import ENTER_MASK_FILE, MASK_FILE, STATE_FILES, PagePainter  # noqa: E402
from generator.scroll_bar import ScrollBarPainter  # noqa: E402
from generator.macro_icons import MacroIconPainter  # noqa: E402
from generator.progress_window import EMPTY_FILE, FULL_FILE, MASK_FILE as PROGRESS_MASK, ProgressWindowPainter  # noqa: E402
from generator.svg import Renderer  # noqa: E402

SKIN_SOURCE = Path(__file__).resolve().parent
GEOMETRY_FILE = SKIN_SOURCE / "geometry.json"
STRINGS_SOURCE = SKIN_SOURCE / "strings"
# One picture folder for every program: Windows and Wine look names up
# without regard to case, so the service's and the main program's "skins\"
# and the settings library's "Skins\" are this same folder.
PICTURES = Path("Skins")
UK_PICTURES = PICTURES / "Languages" / "UK"
WARNING_PICTURES = PICTURES / "Warn"
FRAME_WARNING_PICTURES = Path("FrameSkins") / "Warn"
FRAME_MASK_FILE = "Frame_Mask.bmp"
BALLOON_MASK_FILE = "Warn_Balloon_Mask.bmp"
PROGRESS_FILES = (PROGRESS_MASK, EMPTY_FILE, FULL_FILE)
PREVIEW_PERCENT = 50
# Bitmap resources: file name in the resource folder -> painter.
SCROLL_BAR_BITMAP = "menu_scroll_bar.bmp"

# Settings library warning pictures: Skins.xml section -> (picture stem, painter method).
WARNING_SECTIONS = {"WARN_0": ("Warn_Question", "question"), "WARN_1": ("Warn_Notice", "notice"),
                    "WARN_2": ("Warn_Balloon", "balloon")}
# Main program warning kinds: kinds 1 to 5 and 9 ask (two buttons), the others tell (one button).
FRAME_CHOICE_KINDS = (1, 2, 3, 4, 5, 9)
FRAME_WARNING_KINDS = range(10)
FRAME_BOXES = {"Frame_Warn_Choice": ("BUTTON_OK", "BUTTON_CANCEL"), "Frame_Warn_Notice": ("BUTTON_OK_3",)}


def frame_stem(kind):
    return "Frame_Warn_Choice" if kind in FRAME_CHOICE_KINDS else "Frame_Warn_Notice"


def skins_document():
    """Skins.xml: the settings library's pictures by section and key."""
    main = {"MAIN_MASK": MASK_FILE}
    main.update({f"MAIN_{state.upper()}": name for state, name in STATE_FILES.items()})
    sections = {"MAIN": main}
    for section, (stem, _) in WARNING_SECTIONS.items():
        sections[section] = picture_names(stem)
    sections["WARN_2"]["MAIN_MASK"] = BALLOON_MASK_FILE
    sections[key_assign.SECTION] = key_assign.skins_section()
    sections["LIGHTING"] = lighting.LightingPainter.skins_section()
    sections["MACRO"] = {f"MAIN_{state.upper()}": name for state, name in MACRO_FILES.items()}
    return sections


def outputs(dist, preview):
    """Every file a run writes, relative paths resolved against the product and preview folders."""
    files = [target for _, target in string_files.present_languages(STRINGS_SOURCE)]
    files += ["Skins.xml", "Buttons.xml", "KeyboardButtons.xml", "FrameSkins.xml", "FrameButtons.xml",
              str(UK_PICTURES / "KeyboardButtons.xml"), key_table.FILE_NAME]
    files += [str(PICTURES / name) for name in (MASK_FILE, ENTER_MASK_FILE, FRAME_MASK_FILE, MENU_NORMAL, MENU_OVER,
                                                *PROGRESS_FILES)]
    for folder in (PICTURES, UK_PICTURES):
        files += [str(folder / name) for name in STATE_FILES.values()]
    files += [str(PICTURES / name) for name in MACRO_FILES.values()]
    for stem, _ in WARNING_SECTIONS.values():
        files += [str(WARNING_PICTURES / name) for name in picture_names(stem).values()]
    files.append(str(WARNING_PICTURES / BALLOON_MASK_FILE))
    files += [str(PICTURES / name) for name in key_assign.picture_files()]
    for stem in FRAME_BOXES:
        files += [str(FRAME_WARNING_PICTURES / name) for name in picture_names(stem).values()]
    files += [str(PICTURES / name) for name in lighting.FILES]
    paths = [dist / name for name in files]
    if preview:
        paths += [preview / name for name in previews.preview_files(PREVIEW_PERCENT)]
    return paths


def build(args, shape, scratch):
    dist = args.dist
    for source, target in string_files.present_languages(STRINGS_SOURCE):
        string_files.write_string_file(source, dist / target)
    key_table.write_table(dist / key_table.FILE_NAME)

    page = PagePainter(shape)
    dialogs = DialogPainter(shape)
    keys = {layout: page.keys(layout) for layout in ("standard", "uk")}
    key_assignment = key_assign.KeyAssignPainter(shape)
    macro = MacroPainter(shape)
    layout_files.write_settings_files(dist, skins_document(), page.layout, shape.section("warning"),
                                      shape.section("balloon"), page.layout["profile_icon"], keys,
                                      {key_assign.SECTION: key_assignment.buttons_section(),
                                       "LIGHTING": lighting.LightingPainter(shape).buttons_section(),
                                       "MACRO": macro.buttons_section()})
    layout_files.write_frame_files(dist, FRAME_MASK_FILE,
                                   {kind: picture_names(frame_stem(kind)) for kind in FRAME_WARNING_KINDS},
                                   shape.section("frame_warning")["buttons"])
    page.write_masks(dist / PICTURES, FRAME_MASK_FILE)
    dialogs.write_balloon_mask(dist / WARNING_PICTURES / BALLOON_MASK_FILE)

    renderer = Renderer(scratch / "svg")
    jobs = []
    try:
        for layout, folder in (("standard", PICTURES), ("uk", UK_PICTURES)):
            for state, name in STATE_FILES.items():
                jobs.append(renderer.jpeg(page.document(layout, state), f"page_{state}", dist / folder / name))
        for section, (stem, method) in WARNING_SECTIONS.items():
            for state, name in zip(("normal", "over", "down"), picture_names(stem).values()):
                jobs.append(renderer.jpeg(getattr(dialogs, method)(state), f"{stem}_{state}",
                                          dist / WARNING_PICTURES / name))
        for stem, button_keys in FRAME_BOXES.items():
            for state, name in zip(("normal", "over", "down"), picture_names(stem).values()):
                jobs.append(renderer.jpeg(dialogs.frame_box(button_keys, state), f"{stem}_{state}",
                                          dist / FRAME_WARNING_PICTURES / name))
        jobs += key_assignment.render(renderer, dist / PICTURES)
        for state, name in MACRO_FILES.items():
            jobs.append(renderer.jpeg(macro.document(state), f"macro_{state}", dist / PICTURES / name))
        menu = MenuPainter(shape)
        jobs.append(renderer.jpeg(menu.picture(hovered=False), "menu_normal", dist / PICTURES / MENU_NORMAL))
        jobs.append(renderer.jpeg(menu.picture(hovered=True), "menu_over", dist / PICTURES / MENU_OVER))

        light = lighting.LightingPainter(shape)
        light.write_mask(dist / PICTURES)
        for name, document in light.documents():
            jobs.append(renderer.jpeg(document, "lighting_" + name[:-4], dist / PICTURES / name))

        progress = ProgressWindowPainter(shape)
        progress.write_mask(dist / PICTURES / PROGRESS_MASK)
        for full, name in ((False, EMPTY_FILE), (True, FULL_FILE)):
            jobs.append(renderer.jpeg(progress.document(full), f"progress_{name[:-4]}", dist / PICTURES / name))
        for job in jobs:
            job.result()
        if args.preview:
            previews.write_previews(shape, renderer, dist, args.preview, keys, page, dialogs, PREVIEW_PERCENT)
    finally:
        renderer.close()
    if args.keep_svg:
        args.keep_svg.mkdir(parents=True, exist_ok=True)
        for svg_file in (scratch / "svg").glob("*.svg"):
            (args.keep_svg / svg_file.name).write_bytes(svg_file.read_bytes())


def build_bitmap_resources(folder, shape, scratch):
    renderer = Renderer(scratch / "svg")
    try:
        jobs = [renderer.bitmap(ScrollBarPainter(shape).document(), "menu_scroll_bar", folder / SCROLL_BAR_BITMAP)]
        jobs += [renderer.bitmap(doc, name[:-4], folder / name) for name, doc in MacroIconPainter(shape).documents()]
        for job in jobs:
            job.result()
    finally:
        renderer.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--dist", type=Path, help="product folder")
    parser.add_argument("--preview", type=Path, help="folder for preview pictures")
    parser.add_argument("--keep-svg", type=Path, help="folder to keep the SVG sources of the pictures in")
    parser.add_argument("--list-outputs", action="store_true", help="print the files a run writes and stop")
    parser.add_argument("--bitmap-resources", type=Path, help="draw only the bitmap resources, into this folder")
    args = parser.parse_args()
    if args.bitmap_resources:
        with tempfile.TemporaryDirectory(prefix="korvex-bitmaps-") as scratch:
            build_bitmap_resources(args.bitmap_resources, geometry.load(GEOMETRY_FILE), Path(scratch))
        return 0
    if not args.dist:
        parser.error("--dist is needed")

    if args.list_outputs:
        print("\n".join(path.as_posix() for path in outputs(args.dist, args.preview)))
        return 0
    started = time.monotonic()
    shape = geometry.load(GEOMETRY_FILE)
    with tempfile.TemporaryDirectory(prefix="korvex-skin-") as scratch:
        build(args, shape, Path(scratch))
    print(f"generate.py: skin written to {args.dist} in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (RuntimeError, ValueError, OSError, ElementTree.ParseError) as error:
        print(f"generate.py: {error}", file=sys.stderr)
        sys.exit(1)
