#!/usr/bin/env python3
"""Resizes the real game window and compares what it shows with a fresh start at the new size.

Each case starts the game in an X server of its own (Xvfb) at one size, lets it settle, resizes
the window with xdotool (`windowsize`), waits, and grabs the window with ImageMagick's `import`;
then starts the game afresh at the new size with the same seed and grabs it after the same wait.
The two frames may differ only where something animates (the turn border, the logo's shine,
the highlighted melds): at most MAX_DIFFERENT of the pixels. Cases: the table grown and shrunk,
the table with its settings dialog open, the table resized while the cards are dealt, and the
lobby with a dialog open, grown and shrunk. (A fullscreen toggle changes the window's size the
same way, but a bare X server without a window manager cannot make a window fullscreen.)

usage: resize_frames.py DREL OUTPUT_DIR [CASE...]

The PNGs stay in OUTPUT_DIR (resize-<case>-resized.png, resize-<case>-fresh.png) for people to
look at. Exit status 77 (skipped) when Xvfb, xdotool or import is missing.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import drel_run  # noqa: E402

MAX_DIFFERENT = 0.04
# A pixel counts as different when one of its channels differs by more than this.
CHANNEL_TOLERANCE = 48
SETTLE = 5.0
AFTER_RESIZE = 2.5
SCREEN = (2600, 1400)

# name, what is opened, first size, size after the resize, when to resize (s after start),
# whether the settings dialog is opened (by a click on its button) before the resize.
CASES = [
    ("table-grow", "table", (800, 600), (1280, 720), SETTLE, False),
    ("table-shrink", "table", (2560, 1080), (800, 600), SETTLE, False),
    ("table-dialog", "table", (1280, 720), (2560, 1080), SETTLE, True),
    ("table-mid-deal", "table", (1280, 720), (800, 600), 1.3, False),
    ("lobby-dialog-grow", "lobby", (800, 600), (2560, 1080), SETTLE, False),
    ("lobby-dialog-shrink", "lobby", (2560, 1080), (1024, 768), SETTLE, False),
]


def start_drel(display, drel, scene, size, data_dir):
    args = ["--seed", "1", "--lang", "en", "--size", f"{size[0]}x{size[1]}", "--data-dir",
            data_dir]
    if scene == "table":
        args.append("--table")
    else:
        args += ["--lobby-page", "settings"]
    return display.start(drel, args)


def xdotool(display, *args):
    env = dict(os.environ, DISPLAY=display)
    done = subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True,
                          timeout=30)
    return done.stdout.strip()


def window_of(display, process):
    deadline = time.time() + 60
    while time.time() < deadline:
        found = xdotool(display, "search", "--pid", str(process.pid))
        if found:
            return found.split()[-1]
        time.sleep(0.2)
    raise RuntimeError("the game window did not appear")


def grab(display, window, out_png):
    env = dict(os.environ, DISPLAY=display)
    subprocess.run(["import", "-window", window, out_png], env=env, check=True, timeout=60)
    return Image.open(out_png).convert("RGB")


def click_settings(display, window, size):
    # The settings button sits in the top right corner: 18 x 16 design units in from it, the
    # design height being 320 units.
    scale = size[1] / 320.0
    xdotool(display, "mousemove", "--window", window, str(int(size[0] - 18 * scale)),
            str(int(16 * scale)), "click", "1")


def run_case(drel, out_dir, case):
    name, scene, first, second, resize_at, dialog = case
    frames = []
    with drel_run.Display(SCREEN) as display, tempfile.TemporaryDirectory() as data:
        for label, size, resize in (("resized", first, True), ("fresh", second, False)):
            data_dir = os.path.join(data, label)
            os.makedirs(data_dir)
            process = start_drel(display, drel, scene, size, data_dir)
            try:
                window = window_of(display.name, process)
                started = time.time()
                if dialog:
                    time.sleep(max(0.0, SETTLE - 1.5 - (time.time() - started)))
                    click_settings(display.name, window, size)
                time.sleep(max(0.0, resize_at - (time.time() - started)))
                if resize:
                    # At the screen's corner, so that the grown window fits the screen.
                    xdotool(display.name, "windowmove", window, "0", "0")
                    xdotool(display.name, "windowsize", window, str(second[0]), str(second[1]))
                time.sleep(max(0.0, resize_at + AFTER_RESIZE - (time.time() - started)))
                if process.poll() is not None:
                    raise RuntimeError("drel ended early: " + process.stderr.read()[-2000:])
                frames.append(grab(display.name, window,
                                   os.path.join(out_dir, f"resize-{name}-{label}.png")))
            finally:
                process.terminate()
                try:
                    process.wait(timeout=30)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
    resized, fresh = frames
    if resized.size != fresh.size:
        print(f"{name}: the resized window is {resized.size}, a fresh one {fresh.size}")
        return False
    difference = ImageChops.difference(resized, fresh)
    different = sum(1 for p in difference.getdata() if max(p) > CHANNEL_TOLERANCE)
    share = different / float(resized.size[0] * resized.size[1])
    print(f"{name}: {share * 100:.2f}% of the pixels differ from a fresh start at {second}")
    if share > MAX_DIFFERENT:
        difference.point(lambda v: 255 if v > CHANNEL_TOLERANCE else 0).save(
            os.path.join(out_dir, f"resize-{name}-difference.png"))
        return False
    return True


def run_case_twice(drel, out_dir, case):
    """A second try for a case that differed: the two runs are timed by the wall clock, so on a
    busy machine a computer seat may have moved in one and not yet in the other. A layout that
    is wrong differs in both tries."""
    if run_case(drel, out_dir, case):
        return True
    print(f"{case[0]}: trying once more, in case the machine's load made the two runs drift")
    return run_case(drel, out_dir, case)


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    drel, out_dir = sys.argv[1], sys.argv[2]
    for tool in ("Xvfb", "xdotool", "import"):
        if shutil.which(tool) is None:
            print(f"{tool} is not installed: skipped")
            return 77
    os.makedirs(out_dir, exist_ok=True)
    chosen = [c for c in CASES if len(sys.argv) == 3 or c[0] in sys.argv[3:]]
    failed = [case[0] for case in chosen if not run_case_twice(drel, out_dir, case)]
    if failed:
        print("failed: " + ", ".join(failed))
        return 1
    print(f"cases={len(chosen)} failed=0")
    return 0


if __name__ == "__main__":
    sys.exit(main())
