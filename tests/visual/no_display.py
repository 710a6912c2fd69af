#!/usr/bin/env python3
"""Without a display the game says so and stops, unless drawing offscreen was asked for.

usage: no_display.py DREL

Runs `drel` with no X or Wayland display and no SDL_VIDEODRIVER: it must end on its own, with a
non-zero status and "no display found" on stderr, rather than run unseen. With
SDL_VIDEODRIVER=offscreen the same start takes its screenshot and exits 0.
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import drel_run  # noqa: E402


def run(drel, data_dir, env, extra):
    command = [drel, "--data-dir", data_dir] + extra
    try:
        return subprocess.run(command, env=env, timeout=120, capture_output=True, text=True)
    except subprocess.TimeoutExpired:
        return None


def main():
    drel = sys.argv[1]
    env = drel_run.environment(video=None)
    for name in ("DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    failures = []
    with tempfile.TemporaryDirectory() as data_dir:
        done = run(drel, data_dir, env, [])
        if done is None:
            failures.append("without a display drel ran on until killed")
        else:
            print(f"no display: exit {done.returncode}\n{done.stderr}")
            if done.returncode == 0:
                failures.append("without a display drel exited 0")
            if "no display found" not in done.stderr:
                failures.append("without a display stderr does not say 'no display found'")
        shot = os.path.join(data_dir, "offscreen.png")
        done = run(drel, data_dir, dict(env, SDL_VIDEODRIVER="offscreen"),
                   ["--screenshot", shot, "--after", "0"])
        if done is None or done.returncode != 0 or not os.path.exists(shot):
            status = "timeout" if done is None else f"exit {done.returncode}: {done.stderr}"
            failures.append(f"asked for offscreen drawing, drel did not take its screenshot "
                            f"({status})")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
