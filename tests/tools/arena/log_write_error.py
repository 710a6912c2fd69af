#!/usr/bin/env python3
"""A log that cannot be written is reported, and the run fails.

usage: log_write_error.py DREL_ARENA

Writes the log of a random run to /dev/full (every write fails with "no space left"); the run
must say so on stderr and exit with a non-zero status. Skipped (status 77) without /dev/full.
"""

import os
import subprocess
import sys


def main():
    arena = sys.argv[1]
    if not os.path.exists("/dev/full"):
        print("no /dev/full here: skipped")
        return 77
    done = subprocess.run([arena, "random", "--games", "50", "--seed", "1", "--log", "/dev/full"],
                          capture_output=True, text=True, timeout=300)
    print(f"exit {done.returncode}\n{done.stdout}{done.stderr}")
    failures = []
    if done.returncode == 0:
        failures.append("the run exited 0 with its log lost")
    if "cannot write '/dev/full'" not in done.stderr:
        failures.append("the write error is not reported on stderr")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
