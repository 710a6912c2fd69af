#!/usr/bin/env python3
"""Runs `drel` with good and bad command lines (no window is opened): --help lists every option
and exits 0; an unknown option or a bad value is named on stderr and exits 2.

usage: command_line.py DREL
"""

import re
import subprocess
import sys

# Options the visual checks and scripts rely on; --help must list each.
EXPECTED = ["--help", "--data-dir", "--resources", "--config", "--windowed", "--fullscreen",
            "--size", "--screenshot", "--after", "--startup-report", "--frame-report", "--table",
            "--continue", "--autoplay", "--autoplay-games", "--debug-panel", "--lang", "--seed",
            "--lobby-page", "--table-keys", "--faces", "--showcase", "--showcase-page",
            "--showcase-ad"]

REFUSED = [
    (["--bogus"], "drel: unknown option '--bogus' (see --help)"),
    (["--faces", "7"], "drel: --faces wants 0 (big), 1 (classic) or 2 (four colours), got '7'"),
    (["--lobby-page", "shop"], "drel: --lobby-page wants one of home, betting,"),
    (["--table-keys"], "drel: --table-keys needs a value"),
    (["--lang", "fr"], "drel: --lang wants vi or en, got 'fr'"),
    (["--config"], "drel: --config needs a value"),
]


def run(drel, args):
    return subprocess.run([drel] + args, capture_output=True, text=True, timeout=60,
                          stdin=subprocess.DEVNULL)


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    drel = sys.argv[1]
    failures = []
    shown = run(drel, ["--help"])
    if shown.returncode != 0:
        failures.append(f"--help exited {shown.returncode}")
    listed = set(re.findall(r"^  (--[a-z-]+)", shown.stdout, re.MULTILINE))
    for option in EXPECTED:
        if option not in listed:
            failures.append(f"--help does not list {option}")
    for args, message in REFUSED:
        done = run(drel, args)
        if done.returncode != 2 or not done.stderr.startswith(message):
            failures.append(f"{args}: exit {done.returncode}, stderr {done.stderr!r}")
    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(EXPECTED) + len(REFUSED) + 1 - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
