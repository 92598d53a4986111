"""Writes the XML documents the programs read: root / section / key, text values.

The programs read UTF-16 files, so every document is written UTF-16LE with a
byte order mark and an utf-16 declaration.
"""

from pathlib import Path

DECLARATION = '<?xml version="1.0" encoding="utf-16"?>'
ROOT_NAME = "root"
NEWLINE = "\r\n"


def render(sections):
    """sections: {section: {key: text}}, written in that order."""
    lines = [DECLARATION, f"<{ROOT_NAME}>"]
    for section, keys in sections.items():
        lines.append(f"  <{section}>")
        lines += [f"    <{key}>{escape(text)}</{key}>" for key, text in keys.items()]
        lines.append(f"  </{section}>")
    lines.append(f"</{ROOT_NAME}>")
    return NEWLINE.join(lines) + NEWLINE


def write_document(target, sections):
    target = Path(target)
    target.parent.mkdir(parents=True, exist_ok=True)
    # "utf-16" would follow the host's byte order; the files are little-endian.
    target.write_bytes(b"\xff\xfe" + render(sections).encode("utf-16-le"))
    return target


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
