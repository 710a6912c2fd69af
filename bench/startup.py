#!/usr/bin/python3
"""Start-up benchmark of the desktop game: where the time of a start goes.

    bench/startup.py [--runs 10] [--binary build/bin/drel] [--after 0] [GAME OPTIONS, e.g. --showcase]

Starts the game RUNS times without a display (SDL_VIDEODRIVER=offscreen), each with a fresh data
folder, takes one screenshot after AFTER seconds and quits. Prints, as median (min-max) over the
runs, the whole process's wall time and peak resident memory, then each start-up phase the game
reports with --startup-report (window and context, sounds, launch, sheets, pictures, uploads,
layouts, first frame, screenshot) and the moments (first frame on screen, every start-up picture
uploaded) with the resident memory at each.
"""

import argparse
import json
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(binary, after, extra):
    with tempfile.TemporaryDirectory(prefix="drel-startup-") as folder:
        report = os.path.join(folder, "startup.json")
        command = [binary, "--screenshot", os.path.join(folder, "frame.png"), "--after", str(after),
                   "--data-dir", os.path.join(folder, "data"), "--startup-report", report] + extra
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
        started = time.monotonic()
        child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.monotonic() - started
        if status != 0:
            raise SystemExit(f"startup: {' '.join(command)} exited with status {status}")
        with open(report, encoding="utf-8") as f:
            phases = json.loads(f.readline())
    return wall, usage.ru_maxrss / 1024.0, phases


def spread(values, unit):
    return f"{statistics.median(values):8.3f} {unit} ({min(values):.3f}-{max(values):.3f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--binary", default="build/bin/drel")
    parser.add_argument("--after", type=float, default=0.0)
    # Options the script does not know (--showcase, --table, ...) go to the game.
    args, extra = parser.parse_known_args()
    args.extra = extra
    if args.runs < 1:
        raise SystemExit("startup: --runs must be at least 1")
    runs = [run_once(args.binary, args.after, args.extra) for _ in range(args.runs)]
    print(f"{args.runs} runs of {args.binary} {' '.join(args.extra)} --after {args.after:g}")
    print(f"{'wall':22}{spread([r[0] for r in runs], 's')}")
    print(f"{'peak resident':22}{spread([r[1] for r in runs], 'MiB')}")
    names = sorted({name for _, _, p in runs for name in p["phases"]})
    for name in names:
        print(f"{'phase ' + name:22}{spread([p['phases'].get(name, 0.0) for _, _, p in runs], 's')}")
    moments = sorted({name for _, _, p in runs for name in p["moments"]}, key=lambda n: runs[0][2]["moments"].get(n, 99))
    for name in moments:
        seen = [p for _, _, p in runs if name in p["moments"]]
        at = spread([p["moments"][name] for p in seen], "s")
        mib = statistics.median(p["resident"][name] for p in seen)
        print(f"{'at ' + name:22}{at}, resident {mib:.0f} MiB ({len(seen)} of {len(runs)} runs)")


if __name__ == "__main__":
    sys.exit(main())
