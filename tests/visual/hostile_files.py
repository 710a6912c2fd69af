#!/usr/bin/env python3
"""No file in the place of the configuration, the save or the window's place can hang the start.

usage: hostile_files.py DREL

Puts a FIFO or a link to /dev/zero where DREL_CONFIG points, where the save file "KEL.TXT" is
and where the window's remembered place is, one at a time, and starts the game (offscreen, no
display needed). Every start must end normally, in time, and name the file it passed over on
stderr. The window's place is not read for a screenshot, so that start runs without one and is
closed the way a desktop closes it (SIGTERM, which SDL turns into a quit).
"""

import os
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import drel_run  # noqa: E402

TIMEOUT = 90


def make(kind, path):
    if kind == "fifo":
        os.mkfifo(path)
    else:
        os.symlink("/dev/zero", path)


def start(drel, data_dir, env, screenshot):
    command = [drel, "--data-dir", data_dir]
    if screenshot:
        command += ["--screenshot", os.path.join(data_dir, "shot.png"), "--after", "0.5"]
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               text=True)
    if not screenshot:
        time.sleep(4)
        process.send_signal(signal.SIGTERM)
    try:
        out, err = process.communicate(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        return None, ""
    return process.returncode, out + err


def main():
    drel = sys.argv[1]
    base = drel_run.environment()
    failures = []
    for place in ("config", "save", "window"):
        for kind in ("fifo", "zero"):
            with tempfile.TemporaryDirectory() as data_dir:
                env = dict(base)
                if place == "config":
                    path = os.path.join(data_dir, "app.json")
                    env["DREL_CONFIG"] = path
                elif place == "save":
                    path = os.path.join(data_dir, "KEL.TXT")
                else:
                    path = os.path.join(data_dir, "window-geometry.txt")
                make(kind, path)
                status, output = start(drel, data_dir, env, screenshot=place != "window")
                name = f"{place} as {kind}"
                print(f"{name}: exit {status}\n{output}")
                if status is None:
                    failures.append(f"{name}: the start hung")
                elif status != 0:
                    failures.append(f"{name}: exit {status}")
                elif "not a regular file" not in output:
                    failures.append(f"{name}: the file passed over is not reported")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
