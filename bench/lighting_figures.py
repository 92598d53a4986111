#!/usr/bin/env python3
"""Measures the lighting panel under Wine, with the virtual keyboard and the
product's own skin:

  - a key click's repaint in the per-key effect and a palette pick
    (lighting_measure.exe);
  - the CPU time Korvex.exe uses while the panel sits open in the per-key
    effect with the pointer resting over its keys.

    lighting_figures.py --build DIR [--idle SECONDS] [--count N]

Needs WINEPREFIX and DISPLAY (tools/wine-env.sh's korvex_wine_up). Not a
test: the figures depend on the machine and on what else it is doing.
"""

import argparse
import subprocess
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # nothing lands in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "e2e"))
from lighting_e2e import EFFECT_PER_KEY, choose_effect, open_panel  # noqa: E402
from suite_harness import SuiteSession  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True, type=Path, help="the Windows build tree (build/win)")
    parser.add_argument("--idle", type=float, default=30.0, help="seconds of the idle panel to measure")
    parser.add_argument("--count", type=int, default=1000, help="key clicks and palette picks to time")
    args = parser.parse_args()
    build = args.build.resolve()
    with SuiteSession(build / "dist", build / "e2e-helpers", "build/screenshots") as session:
        session.remove_work_folder_at_exit = True
        print(subprocess.run(["wine", str(build / "bench" / "lighting_measure.exe"), str(args.count)], env=session.env,
                             capture_output=True, text=True, timeout=600).stdout.strip())
        session.start_service()
        session.wait_plugged()
        main_program = session.start_main()
        open_panel(session)
        choose_effect(session, EFFECT_PER_KEY)
        left, top, right, bottom = session.key_rect(39)
        session.move_to((left + right) // 2, (top + bottom) // 2)
        time.sleep(2)  # let the pointer's hover and the choice's painting end before the idle window
        used = main_program.cpu_seconds()
        time.sleep(args.idle)
        used = main_program.cpu_seconds() - used
        print(f"Panel open for {args.idle:.0f} s: Korvex.exe used {used:.2f} s of CPU "
              f"({100 * used / args.idle:.2f} %)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
