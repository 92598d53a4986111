#!/usr/bin/env python3
"""The macro recorder's accuracy under Wine: recorded delay against the real
gap between injected key events, and what one recorded event costs.

Runs build/win/bench/macro_record_measure.exe (with the Wine prefix up, see
tools/wine-env.sh) and injects presses and releases of A with known gaps:

  x          from the X side through the XTEST extension (what xdotool
             uses), so the input takes the path a real keyboard's does:
             X server, Wine's X11 driver, the low-level hook;
  sendinput  with SendInput from a thread inside the Wine program.

For each of the measure program's three time sources (the tick count or
the recorder's millisecond counter read when the report arrives, or the
moment of the event that the hook puts in the report) it prints the median and worst error of
the recorded delay against the gap the injector saw, and the time from the
injection to the stored event and the recorder's own time per event.
"""

import argparse
import ctypes
import random
import statistics
import subprocess
import sys
import time
from pathlib import Path

SOURCES = ("tick", "counter", "event")


def gaps_ms(count, seed):
    """Gaps from 3 to 250 ms, short ones more often, the same every run."""
    chooser = random.Random(seed)
    return [chooser.choice((3, 5, 8, 12, 17, 25, 33, 50, 75, 100, 150, 250)) for _ in range(count)]


def now_us():
    # Wine's performance counter is the Linux monotonic clock.
    return time.clock_gettime_ns(time.CLOCK_MONOTONIC_RAW) // 1000


def wait_until(target_us):
    early = target_us - now_us() - 2000
    if early > 0:
        time.sleep(early / 1e6)
    while now_us() < target_us:
        pass


class XTest:
    """Key and pointer events through the X server's XTEST extension."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("no X display (is the Wine environment up?)")
        self.keycode = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(b"a"))

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.x11.XSync(self.display, 0)

    def key(self, press):
        """Sends one press or release; returns the time the server took it
        (the middle of the round trip) and the round trip, in µs."""
        before = now_us()
        self.xtst.XTestFakeKeyEvent(self.display, self.keycode, 1 if press else 0, 0)
        self.x11.XSync(self.display, 0)
        after = now_us()
        return (before + after) // 2, after - before


def run_measure(exe, events, mode, gaps):
    command = ["wine", str(exe), str(events)]
    if mode == "sendinput":
        command += ["--send-input"] + [str(g) for g in gaps]
    process = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
    sent, round_trips = [], []
    steps = process.stdout.readline().split()
    if steps and steps[0] == "ticksteps":
        print(f"the tick count, idle, moves in steps of {steps[1]}..{steps[3]} ms (median {steps[2]})")
    if mode == "x":
        line = process.stdout.readline().split()
        if not line or line[0] != "ready":
            sys.exit(f"the measure program did not start: {line}")
        x, y, their_now = int(line[1]), int(line[2]), int(line[3])
        print(f"clocks: Wine's performance counter - ours = {(their_now - now_us()) / 1000:.1f} ms")
        xtest = XTest()
        xtest.move(x, y)
        time.sleep(0.5)  # let the window take the focus before the first key
        target = now_us()
        for i in range(events):
            wait_until(target)
            at, round_trip = xtest.key(press=i % 2 == 0)
            sent.append(at)
            round_trips.append(round_trip)
            target = at + 1000 * gaps[i % len(gaps)]
        if events % 2:
            xtest.key(press=False)
    output, _ = process.communicate(timeout=180)
    if process.returncode != 0:
        sys.exit(f"the measure program failed ({process.returncode}); is the Wine prefix up?")
    recorded = []
    for line in output.splitlines():
        fields = line.split()
        if fields[0] == "sent":
            before, after = int(fields[2]), int(fields[3])
            sent.append((before + after) // 2)
            round_trips.append(after - before)
        elif fields[0] == "event":
            recorded.append({"arrival": int(fields[4]), "tick": int(fields[5]), "counter": int(fields[6]),
                             "event": int(fields[7]), "cost": int(fields[8])})
    return sent, round_trips, recorded


def report(mode, sent, round_trips, recorded):
    # The X side releases A after the last press; that release is not measured.
    recorded = recorded[:len(sent)]
    if len(recorded) != len(sent):
        sys.exit(f"{len(sent)} events sent, {len(recorded)} recorded")
    print(f"\n{mode}: {len(sent) - 1} gaps between {len(sent)} key events")
    print(f"  injector's call per event: median {statistics.median(round_trips)} us, worst {max(round_trips)} us")
    real = [(sent[i] - sent[i - 1]) / 1000 for i in range(1, len(sent))]
    print(f"  real gaps {min(real):.1f}..{max(real):.1f} ms")
    # The event is stamped somewhere within the injector's call (the X
    # server's round trip, or SendInput until the hook has seen it): gaps
    # next to a slow call are known less well than the goal.
    sure = [i for i in range(1, len(sent)) if max(round_trips[i - 1], round_trips[i]) < 1000]
    for source in SOURCES:
        errors = [abs(recorded[i][source] - real[i - 1]) for i in range(1, len(sent))]
        within = sum(e <= 2 for e in errors)
        print(f"  delay from {source:7}: error median {statistics.median(errors):5.2f} ms, worst "
              f"{max(errors):6.2f} ms, within 2 ms {within}/{len(errors)}")
        if sure:
            sure_errors = [errors[i - 1] for i in sure]
            print(f"  {'':18} over the {len(sure)} gaps with both calls under 1 ms: median "
                  f"{statistics.median(sure_errors):5.2f} ms, worst {max(sure_errors):6.2f} ms")
        # What is left of each error beyond half of each of the two calls.
        beyond = [max(0.0, errors[i - 1] - (round_trips[i - 1] + round_trips[i]) / 2000) for i in range(1, len(sent))]
        print(f"  {'':18} beyond the injector's own uncertainty: worst {max(beyond):6.2f} ms, "
              f"within 2 ms {sum(b <= 2 for b in beyond)}/{len(beyond)}")
    latency = [(r["arrival"] - s) / 1000 for r, s in zip(recorded, sent)]
    costs = [r["cost"] for r in recorded]
    print(f"  injected -> stored: median {statistics.median(latency):.2f} ms, worst {max(latency):.2f} ms")
    print(f"  recorder per event: median {statistics.median(costs)} us, worst {max(costs)} us")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/win", help="the Windows build folder")
    parser.add_argument("--events", type=int, default=201, help="key events (one more than the gaps)")
    parser.add_argument("--mode", choices=("x", "sendinput", "both"), default="both")
    parser.add_argument("--seed", type=int, default=15)
    args = parser.parse_args()
    exe = Path(args.build) / "bench" / "macro_record_measure.exe"
    gaps = gaps_ms(args.events, args.seed)
    for mode in ("x", "sendinput") if args.mode == "both" else (args.mode,):
        report(mode, *run_measure(exe, args.events, mode, gaps))


if __name__ == "__main__":
    main()
