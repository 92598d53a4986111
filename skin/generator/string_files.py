"""Turns a string source (UTF-8 XML, root / section / key) into the string file the programs read.

The programs look texts up as root -> section -> key and read UTF-16 files.
The source is parsed and written anew: comments meant for translators stay in
the source, and a malformed or misshapen source fails the build instead of
leaving a program with empty texts.

The English source is the product folder's Strings.xml (language code 101,
also read by the service and the main program); every other language has its
own folder under Skins/Languages.
"""

import xml.etree.ElementTree as ElementTree
from pathlib import Path

from .xml_files import ROOT_NAME, write_document

ENGLISH_TARGET = "Strings.xml"
# Source file in skin/strings -> the string file it becomes, in language code order 101..107.
LANGUAGE_FILES = {
    "en.xml": ENGLISH_TARGET,
    "ge.xml": "Skins/Languages/GE/Strings.xml",
    "fr.xml": "Skins/Languages/FR/Strings.xml",
    "jp.xml": "Skins/Languages/JP/Strings.xml",
    "kr.xml": "Skins/Languages/KR/Strings.xml",
    "cs.xml": "Skins/Languages/CS/Strings.xml",
    "ct.xml": "Skins/Languages/CT/Strings.xml",
}


def present_languages(source_dir):
    """(source, target relative to the product folder) of each language whose source exists."""
    return [(Path(source_dir) / source, target) for source, target in LANGUAGE_FILES.items()
            if (Path(source_dir) / source).is_file()]


def read_sections(source):
    """The source's sections as {section: {key: text}}, in document order."""
    root = ElementTree.parse(source).getroot()
    if root.tag != ROOT_NAME:
        raise ValueError(f"{source}: root element is <{root.tag}>, expected <{ROOT_NAME}>")
    sections = {}
    for section in root:
        if section.tag in sections:
            raise ValueError(f"{source}: section <{section.tag}> appears twice")
        keys = sections[section.tag] = {}
        for key in section:
            if len(key) or key.attrib:
                raise ValueError(f"{source}: <{section.tag}>/<{key.tag}> must hold plain text")
            if key.tag in keys:
                raise ValueError(f"{source}: key <{section.tag}>/<{key.tag}> appears twice")
            keys[key.tag] = key.text or ""
    return sections


def write_string_file(source, target):
    return write_document(target, read_sections(source))
