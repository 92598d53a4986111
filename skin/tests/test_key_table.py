#!/usr/bin/env python3
"""Checks the key table the skin writes (table.xml in the product folder).

    test_key_table.py DIST_DIR KEY_CODE_TABLE_CPP

Every key the settings library names from the table alone has a name of its
own, and so does every virtual key of the usage table that types no
character. The last line is a summary, "N passed, M failed".
"""

import re
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

sys.dont_write_bytecode = True  # keep the runner's byte-code cache out of the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from check_runner import run_checks  # noqa: E402
from generator import key_table  # noqa: E402

# Virtual keys of the usage table that type a character in some layout
# (letters, digits, punctuation), so the layout names them.
TYPING_KEYS = set(range(48, 58)) | set(range(65, 91)) | {186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222}
# Mouse buttons are never named as keys; 0 is no key.
UNNAMED = {0}


def usage_table_virtual_keys(cpp):
    """The virtual keys of the C++ usage table's rows {usage, virtual key, scan code, prefix}."""
    body = cpp.read_text().split("kKeyCodeTable = {{", 1)[1].split("}};", 1)[0]
    return {int(vk) for vk in re.findall(r"\{\d+,\s*(\d+),\s*\d+,\s*(?:0|0xE0)\}", body)}


class KeyTableChecks:
    def __init__(self, dist, cpp):
        self.path = Path(dist) / key_table.FILE_NAME
        self.cpp = Path(cpp)

    def _names(self):
        data = self.path.read_bytes()
        assert data.startswith(b"\xff\xfe"), "table.xml is not UTF-16LE with a mark"
        root = ElementTree.fromstring(data.decode("utf-16"))
        section = root.find(key_table.SECTION)
        assert section is not None, f"no {key_table.SECTION} section"
        return {int(element.tag[5:], 16): (element.text or "") for element in section}

    def every_table_only_key_has_a_name(self):
        names = self._names()
        missing = [f"{vk:#x}" for first, last in key_table.TABLE_ONLY_RANGES for vk in range(first, last + 1)
                   if not names.get(vk, "").strip()]
        assert not missing, "no name for " + ", ".join(missing)

    def every_key_of_the_usage_table_that_types_nothing_has_a_name(self):
        names = self._names()
        keys = usage_table_virtual_keys(self.cpp)
        assert len(keys) > 100, f"read only {len(keys)} virtual keys from {self.cpp}"
        missing = [f"{vk:#x}" for vk in sorted(keys - TYPING_KEYS - UNNAMED) if not names.get(vk, "").strip()]
        assert not missing, "no name for " + ", ".join(missing)

    def names_are_plain_and_fit_a_caption(self):
        faults = [f"{vk:#x} {name!r}" for vk, name in self._names().items()
                  if "VK:" in name or name != name.strip() or len(name) > 20]
        assert not faults, "; ".join(faults)


def main():
    return run_checks(KeyTableChecks(sys.argv[1], sys.argv[2]))


if __name__ == "__main__":
    sys.exit(main())
