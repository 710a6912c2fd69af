#!/usr/bin/env python3
"""Screenshots of the lobby in both languages and two window shapes, with a few probes each.

usage: lobby_frames.py DREL OUTPUT_DIR

Each frame comes from a fresh data folder: the launch screen, the home scene, and the home scene
under one dialog (named by --lobby-page). The frames must be real pictures (many colours),
show the felt, and for the dialogs a blue panel in the middle over a dimmed lobby. The PNGs stay
in OUTPUT_DIR/lobby for people to look at.
"""

import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image

PAGES = ["launch", "home", "daily", "countdown", "betting", "money", "settings", "exit"]
SHAPES = [(960, 640), (1680, 720)]
WIDE_PAGES = {"home", "betting", "daily"}


def capture(drel, out_png, page, lang, size):
    after = "1" if page == "launch" else "4"
    with tempfile.TemporaryDirectory(prefix="drel-lobby-") as data_dir:
        args = [drel, "--seed", "1", "--screenshot", out_png, "--after", after, "--size",
                f"{size[0]}x{size[1]}", "--data-dir", data_dir, "--lang", lang]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
        env.pop("DREL_CONFIG", None)
        if page not in ("launch", "daily"):
            args += ["--lobby-page", page]
        attempts = [env]
        if shutil.which("xvfb-run"):
            attempts.append(None)
        for attempt in attempts:
            command = args
            environment = attempt
            if attempt is None:
                environment = dict(env)
                environment.pop("SDL_VIDEODRIVER", None)
                command = ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24"] + args
            try:
                done = subprocess.run(command, env=environment, timeout=180, capture_output=True,
                                      text=True)
            except subprocess.TimeoutExpired:
                continue
            if done.returncode == 0 and os.path.exists(out_png):
                return None
        return f"{out_png}: drel produced no screenshot"


def count(image, box, test):
    return sum(1 for p in image.crop(box).getdata() if test(p))


def is_felt(p):
    r, g, b = p[:3]
    return g > r + 12 and g > b + 8


def is_blue(p):
    r, g, b = p[:3]
    return b > r + 25 and b > 40


def is_gold(p):
    r, g, b = p[:3]
    return r > 180 and g > 120 and b < 110


def check(path, page, size):
    image = Image.open(path).convert("RGB")
    w, h = image.size
    failures = []
    if (w, h) != size:
        return [f"{path}: size {image.size}, expected {size}"]
    colours = len(set(image.resize((240, 160)).getdata()))
    if colours < 300:
        failures.append(f"{path}: only {colours} colours, a flat frame")
    corner = image.getpixel((6, h // 2))
    if not is_felt(corner):
        failures.append(f"{path}: no felt at the left edge ({corner})")
    middle = (w // 2 - w // 8, h // 2 - h // 8, w // 2 + w // 8, h // 2 + h // 8)
    if page in ("launch", "home"):
        gold = count(image, (w // 4, 0, 3 * w // 4, h), is_gold)
        if gold < 5000:
            failures.append(f"{path}: only {gold} gold pixels (logo, play button)")
    else:
        blue = count(image, middle, is_blue)
        if blue < (middle[2] - middle[0]) * (middle[3] - middle[1]) // 4:
            failures.append(f"{path}: only {blue} blue pixels, no dialog panel in the middle")
        felt = image.getpixel((6, h // 2))
        if sum(felt) > 150:
            failures.append(f"{path}: the lobby under the dialog is not dimmed ({felt})")
    return failures


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    drel, out_dir = sys.argv[1], os.path.join(sys.argv[2], "lobby")
    os.makedirs(out_dir, exist_ok=True)
    jobs = []
    for lang in ("vi", "en"):
        for size in SHAPES:
            for page in PAGES:
                if size != SHAPES[0] and page not in WIDE_PAGES:
                    continue
                out = os.path.join(out_dir, f"{page}-{lang}-{size[0]}x{size[1]}.png")
                jobs.append((out, page, lang, size))
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        results = list(pool.map(lambda j: (j, capture(drel, *j)), jobs))
    for (out, page, lang, size), error in results:
        if error:
            failures.append(error)
            continue
        failures += check(out, page, size)
    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(jobs)} frames in {out_dir}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
