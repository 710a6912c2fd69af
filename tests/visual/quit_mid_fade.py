#!/usr/bin/env python3
"""Closing the game at any moment of its first scene change ends it cleanly.

usage: quit_mid_fade.py DREL [FIRST LAST STEP]

Starts the game (offscreen, no display needed) and closes it the way a desktop does (SIGTERM,
which SDL turns into the same quit as the window's close button) after FIRST, FIRST + STEP, ...
LAST seconds (default 1.8 to 3.0 by 0.1: the launch screen fading into the lobby). Every run must
exit 0 in time, with no sanitizer report, and leave the player's save file behind.
"""

import os
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import drel_run  # noqa: E402


def main():
    drel = sys.argv[1]
    first, last, step = (float(v) for v in sys.argv[2:5]) if len(sys.argv) >= 5 else (1.8, 3.0, 0.1)
    env = drel_run.environment()
    failures = []
    delay = first
    while delay <= last + 1e-9:
        with tempfile.TemporaryDirectory() as data_dir:
            process = subprocess.Popen([drel, "--data-dir", data_dir, "--lang", "en"], env=env,
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            time.sleep(delay)
            process.send_signal(signal.SIGTERM)
            try:
                out, err = process.communicate(timeout=60)
            except subprocess.TimeoutExpired:
                process.kill()
                out, err = process.communicate()
                failures.append(f"closed after {delay:.2f} s: did not end")
                delay += step
                continue
            saved = os.path.exists(os.path.join(data_dir, "KEL.TXT"))
            print(f"closed after {delay:.2f} s: exit {process.returncode}, saved {saved}")
            if process.returncode != 0:
                failures.append(f"closed after {delay:.2f} s: exit {process.returncode}\n{err}")
            elif "ERROR: AddressSanitizer" in err or "runtime error" in err:
                failures.append(f"closed after {delay:.2f} s: sanitizer report\n{err}")
            elif not saved:
                failures.append(f"closed after {delay:.2f} s: no save file")
        delay += step
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
