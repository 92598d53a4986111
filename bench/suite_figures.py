#!/usr/bin/env python3
"""Measures the main program and its settings page under Wine, with the
virtual keyboard and the product's own skin:

  - the time from InitialPageInfo to the painted page (page_start_time.exe,
    the library hosted as the main program hosts it), fastest and median;
  - the cost of a key's hover repaint (controls_hover_measure.exe);
  - the time from a click on Macro to the painted macro editor
    (macro_open_time.exe);
  - the memory a page of 111 key buttons adds to a process
    (key_page_memory.exe);
  - Korvex.exe's memory and GDI objects with the page shown
    (KorvexMemoryProbe finds it, process_figures_probe counts);
  - the CPU time Korvex.exe and KorvexHid.exe use while the page sits idle.

    suite_figures.py --build DIR [--idle SECONDS] [--runs N]

Needs WINEPREFIX and DISPLAY (tools/wine-env.sh's korvex_wine_up). Not a
test: the figures depend on the machine and on what else it is doing.
"""

import argparse
import re
import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # nothing lands in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "e2e"))
from suite_harness import MAIN_WINDOW, SuiteSession  # noqa: E402


def run(session, program, *args, timeout=300):
    return subprocess.run(["wine", str(program), *map(str, args)], env=session.env, capture_output=True, text=True,
                          timeout=timeout).stdout


def start_times(session, build, runs):
    output = run(session, build / "bench" / "page_start_time.exe", runs)
    painted = [float(m) for m in re.findall(r"(?m)^run \d+:.*painted ([\d.]+) ms", output)]
    if not painted:
        return f"page_start_time printed nothing usable:\n{output}"
    return (f"InitialPageInfo to painted page: fastest {min(painted):.0f} ms, median "
            f"{statistics.median(painted):.0f} ms over {len(painted)} runs")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True, type=Path, help="the Windows build tree (build/win)")
    parser.add_argument("--idle", type=float, default=60.0, help="seconds of idle page to measure")
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    build = args.build.resolve()
    with SuiteSession(build / "dist", build / "e2e-helpers", "build/screenshots") as session:
        session.remove_work_folder_at_exit = True
        print(start_times(session, build, args.runs))
        print(run(session, build / "bench" / "controls_hover_measure.exe").strip())
        print(run(session, build / "bench" / "macro_open_time.exe").strip().splitlines()[-1])
        print(run(session, build / "bench" / "key_page_memory.exe").strip())

        session.start_service()
        session.wait_plugged()
        main_program = session.start_main()
        shown = run(session, build / "bench" / "KorvexMemoryProbe.exe", MAIN_WINDOW, 20000).strip()
        process = shown.rsplit("pid=", 1)[-1]
        print("Korvex.exe with the page shown:",
              run(session, build / "bench" / "process_figures_probe.exe", process).strip())
        time.sleep(2)  # let start-up work end before the idle window
        main_cpu, service_cpu = main_program.cpu_seconds(), session.service.cpu_seconds()
        time.sleep(args.idle)
        main_used = main_program.cpu_seconds() - main_cpu
        service_used = session.service.cpu_seconds() - service_cpu
        print(f"Idle for {args.idle:.0f} s: Korvex.exe used {main_used:.2f} s of CPU "
              f"({100 * main_used / args.idle:.2f} %), KorvexHid.exe {service_used:.2f} s "
              f"({100 * service_used / args.idle:.2f} %)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
