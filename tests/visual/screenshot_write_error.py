#!/usr/bin/env python3
"""A screenshot that cannot be written is reported, and the run fails.

usage: screenshot_write_error.py DREL

Runs `drel --screenshot /dev/full --after 0` (every write there fails with "no space left"): the
shell must not claim to have saved it, must name the failure on stderr and exit non-zero. The
frame is rendered by Mesa without a display, or under a virtual X server where that cannot
start. Skipped (status 77) without /dev/full.
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import drel_run  # noqa: E402


def attempts(drel, data_dir):
    return drel_run.attempts(drel, ["--screenshot", "/dev/full", "--after", "0", "--data-dir",
                                    data_dir])


def main():
    drel = sys.argv[1]
    if not os.path.exists("/dev/full"):
        print("no /dev/full here: skipped")
        return 77
    with tempfile.TemporaryDirectory() as data_dir:
        for name, env, command in attempts(drel, data_dir):
            try:
                done = subprocess.run(command, env=env, timeout=180, capture_output=True,
                                      text=True)
            except subprocess.TimeoutExpired:
                print(f"{name}: drel did not finish in time")
                continue
            print(f"{name}: exit {done.returncode}\n{done.stdout}{done.stderr}")
            rendered = "cannot read the frame back" not in done.stderr and (
                done.returncode == 0 or "cannot write" in done.stderr or "saved" in done.stdout)
            if not rendered:
                continue  # no frame could be made this way: try the next
            failures = []
            if done.returncode == 0:
                failures.append("drel exited 0 with the screenshot lost")
            if "saved" in done.stdout:
                failures.append("drel printed that it saved the screenshot")
            if "cannot write /dev/full" not in done.stderr:
                failures.append("the write error is not reported on stderr")
            for failure in failures:
                print(failure)
            return 1 if failures else 0
    print("drel could not render a frame in any way")
    return 1


if __name__ == "__main__":
    sys.exit(main())
