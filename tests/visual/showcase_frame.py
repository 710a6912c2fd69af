#!/usr/bin/env python3
"""Runs `drel --showcase --screenshot` and checks that the picture is a real frame.

usage: showcase_frame.py DREL OUTPUT_DIR [--ad KIND]

The frame is drawn the way drel_run draws every check's. The PNG stays in OUTPUT_DIR for people
to look at.
"""

import json
import os
import sys
import tempfile

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import drel_run  # noqa: E402
from drel_run import count  # noqa: E402

APP_CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "configs", "app.json")

WIDTH, HEIGHT = 960, 640


def run_drel(drel, out_png, data_dir, ad, extra_args=()):
    args = ["--showcase", *extra_args]
    if ad:
        args += ["--showcase-ad", ad]
    if ad in ("banner", "interstitial"):
        # Banners and interstitials exist only in the fully simulated network.
        with open(APP_CONFIG, encoding="utf-8") as source:
            config = json.load(source)
        config.setdefault("ads", {})["simulated"] = True
        simulated = os.path.join(data_dir, "simulated-ads.json")
        with open(simulated, "w", encoding="utf-8") as out:
            json.dump(config, out)
        args += ["--config", simulated]
    if not drel_run.screenshot(drel, out_png, args, 2, data_dir, timeout=180):
        raise SystemExit("drel produced no screenshot")


def is_felt(p):
    r, g, b = p[:3]
    return g > r + 25 and g > b + 15 and 40 < g < 200


def is_white(p):
    return min(p[:3]) > 225


def is_grey(p):
    r, g, b = p[:3]
    return max(r, g, b) - min(r, g, b) < 14 and 60 < g < 230


def check_table(image):
    failures = []
    # Felt between the stock pile and the hand, and under the badge.
    for x, y in [(260, 330), (700, 330), (480, 370), (230, 250)]:
        if not is_felt(image.getpixel((x, y))):
            failures.append(f"felt expected at {(x, y)}, got {image.getpixel((x, y))}")
    # The faces of the fanned cards.
    faces = count(image, (200, 420, 760, 600), is_white)
    if faces < 15000:
        failures.append(f"card faces: only {faces} white pixels in the hand")
    # The Vietnamese title in gold on the dimmed band.
    gold = count(image, (150, 10, 810, 70), lambda p: p[0] > 200 and p[1] > 160 and p[2] < 130)
    if gold < 1500:
        failures.append(f"title: only {gold} gold pixels")
    # The disabled button is drawn through the colour matrix: grey, where the picture is blue.
    grey = count(image, (780, 545, 900, 590), is_grey)
    if grey < 2000:
        failures.append(f"disabled button: only {grey} grey pixels")
    return failures


def check_break(image):
    failures = []
    # The break dims the table and shows its panel in the middle.
    corner = image.getpixel((30, 300))
    if max(corner[:3]) > 70:
        failures.append(f"table not dimmed under the break: {corner}")
    # Clear of the title, whose length follows the language.
    panel = image.getpixel((260, 300))
    if not (panel[2] > panel[0] and 25 < panel[2] < 90):
        failures.append(f"break panel expected at the centre, got {panel}")
    gold = count(image, (200, 130, 760, 510), lambda p: p[0] > 200 and p[1] > 150 and p[2] < 110)
    if gold < 300:
        failures.append(f"break: only {gold} gold pixels (title, frame, progress)")
    return failures


def check_banner(image):
    failures = check_table_top(image)
    # The stand-in banner: a dark strip along the bottom with its gold "AD" tag on the left.
    strip = image.getpixel((480, 630))
    if not (max(strip[:3]) < 60 and strip[2] >= strip[0]):
        failures.append(f"banner strip expected at the bottom, got {strip}")
    tag = count(image, (8, 596, 70, 634), lambda p: p[0] > 200 and p[1] > 150 and p[2] < 110)
    if tag < 150:
        failures.append(f"banner: only {tag} gold pixels in its tag")
    return failures


def check_table_top(image):
    """The parts of the table a banner leaves alone."""
    return [f for f in check_table(image) if not f.startswith("disabled button")]


def capture_and_check(drel, out_png, ad, check, extra_args=()):
    """Takes one frame into out_png and checks it is a real frame, then runs the scene's check.
    Prints every failure; returns the exit status."""
    with tempfile.TemporaryDirectory(prefix="drel-visual-") as data_dir:
        run_drel(drel, out_png, data_dir, ad, extra_args)
    image = Image.open(out_png).convert("RGB")
    print(f"frame: {image.size[0]}x{image.size[1]} in {out_png}")
    failures = []
    if image.size != (WIDTH, HEIGHT):
        failures.append(f"size {image.size}, expected {(WIDTH, HEIGHT)}")
    else:
        colours = len(set(image.resize((240, 160)).getdata()))
        if colours < 500:
            failures.append(f"only {colours} distinct colours: a blank or flat frame")
        failures += check(image)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


def main():
    drel, out_dir = drel_run.drel_and_output(__doc__)
    ad = sys.argv[4] if len(sys.argv) > 4 and sys.argv[3] == "--ad" else None
    out_png = os.path.join(out_dir, f"showcase-{ad}.png" if ad else "showcase.png")
    if ad in ("interstitial", "rewarded"):
        check = check_break
    elif ad == "banner":
        check = check_banner
    else:
        check = check_table
    return capture_and_check(drel, out_png, ad, check)


if __name__ == "__main__":
    sys.exit(main())
