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
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import drel_run  # noqa: E402
from drel_run import count  # noqa: E402

PAGES = ["launch", "home", "daily", "countdown", "betting", "money", "settings", "exit"]
SHAPES = [(960, 640), (1680, 720)]
WIDE_PAGES = {"home", "betting", "daily"}


def capture(drel, out_png, page, lang, size):
    after = "1" if page == "launch" else "4"
    args = ["--seed", "1", "--size", f"{size[0]}x{size[1]}", "--lang", lang]
    if page not in ("launch", "daily"):
        args += ["--lobby-page", page]
    if drel_run.screenshot(drel, out_png, args, after, timeout=180, quiet=True):
        return None
    return f"{out_png}: drel produced no screenshot"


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
    drel, out_dir = drel_run.drel_and_output(__doc__, "lobby")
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
