#!/usr/bin/env python3
"""Gathers what the installer ships from the product folder and writes the
installer's file lists.

    stage.py --dist DIST --stage STAGE --lists LISTS [--strip STRIP]

Copies every file of DIST a user needs into STAGE (the programs and
libraries stripped of their debugging information when STRIP names the
cross strip tool), leaving out the development tools, and writes into the
folder LISTS:
  install_files.nsh    SetOutPath and File lines, one folder after another
  uninstall_files.nsh  Delete lines for those files and RMDir lines for their
                       folders, deepest first, so the uninstaller removes
                       what setup installed and nothing else
  install_size.nsh     !define INSTALL_SIZE_KB, the size Apps and Features shows
"""

import argparse
import shutil
import subprocess
import sys
from pathlib import Path, PureWindowsPath

# In the product folder but not for users: the virtual keyboard's command
# line tool, which tests and developers use to plug, unplug and inspect it.
LEFT_OUT = {"KorvexVkb.exe"}
BINARY_SUFFIXES = {".exe", ".dll"}


def shipped_files(dist):
    return sorted(p.relative_to(dist) for p in dist.rglob("*") if p.is_file() and p.name not in LEFT_OUT)


def stage(dist, stage_dir, strip):
    if stage_dir.exists():
        shutil.rmtree(stage_dir)
    files = shipped_files(dist)
    for relative in files:
        target = stage_dir / relative
        target.parent.mkdir(parents=True, exist_ok=True)
        if strip and relative.suffix.lower() in BINARY_SUFFIXES:
            subprocess.run([strip, "--strip-debug", "-o", str(target), str(dist / relative)], check=True)
        else:
            shutil.copy2(dist / relative, target)
    return files


def windows(relative):
    return str(PureWindowsPath(relative)) if str(relative) != "." else ""


def install_lines(stage_dir, files):
    lines = []
    folders = sorted({f.parent for f in files}, key=lambda p: (len(p.parts), str(p)))
    for folder in folders:
        sub = windows(folder)
        lines.append(f'SetOutPath "$INSTDIR{chr(92) + sub if sub else ""}"')
        for f in files:
            if f.parent == folder:
                lines.append(f'File "{stage_dir / f}"')
    lines.append('SetOutPath "$INSTDIR"')
    return lines


def uninstall_lines(files):
    lines = [f'Delete "$INSTDIR\\{windows(f)}"' for f in files]
    folders = set()
    for f in files:
        folders.update(p for p in f.parents if str(p) != ".")
    for folder in sorted(folders, key=lambda p: (-len(p.parts), str(p))):
        lines.append(f'RMDir "$INSTDIR\\{windows(folder)}"')
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--dist", required=True, type=Path)
    parser.add_argument("--stage", required=True, type=Path)
    parser.add_argument("--lists", required=True, type=Path)
    parser.add_argument("--strip")
    args = parser.parse_args()
    files = stage(args.dist, args.stage, args.strip)
    if not files:
        sys.exit(f"stage: nothing to ship in {args.dist}")
    args.lists.mkdir(parents=True, exist_ok=True)
    (args.lists / "install_files.nsh").write_text("\n".join(install_lines(args.stage.resolve(), files)) + "\n")
    (args.lists / "uninstall_files.nsh").write_text("\n".join(uninstall_lines(files)) + "\n")
    size_kb = sum((args.stage / f).stat().st_size for f in files) // 1024 + 1
    (args.lists / "install_size.nsh").write_text(f"!define INSTALL_SIZE_KB {size_kb}\n")


if __name__ == "__main__":
    main()
