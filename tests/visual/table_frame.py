#!/usr/bin/env python3
"""Opens the real table with `--table --autoplay --screenshot` in several window shapes and checks
probe colours of each frame: felt around the table, the human's hand of white cards along the
bottom, the opponents' avatars at the right, top and left edges, nothing pushed off screen. One
frame is the human's own first turn (no autoplay; --table-keys lifts the focused card): one
card stands above the hand and the Play button is lit.

usage: table_frame.py DREL OUTPUT_DIR

The PNGs stay in OUTPUT_DIR (table-<name>.png) for people to look at.
"""

import os
import sys
import tempfile

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import drel_run  # noqa: E402
from drel_run import count  # noqa: E402

# name, window size, seconds after start; the first is the deal in flight.
ROWS = [
    ("deal-960x640", (960, 640), 1.1),
    ("play-1920x1080", (1920, 1080), 6.0),
    ("play-4x3", (1024, 768), 8.0),
    ("play-21x9", (2520, 1080), 10.0),
    ("lift-960x640", (960, 640), 12.0),
]


def run_drel(drel, out_png, data_dir, size, after, lift=False):
    args = ["--table", "--seed", "1", "--size", f"{size[0]}x{size[1]}"]
    if lift:
        # The human deals first and plays first: at that prompt Space lifts the focused card.
        args += ["--table-keys", "space"]
    else:
        args.insert(1, "--autoplay")
        # Autoplay leaves the seat at the human's second turn, so no frame can find the game
        # already over: how far a game gets in a few seconds depends on the machine's load.
        args += ["--table-keys", "draw:"]
    return drel_run.screenshot(drel, out_png, args, after, data_dir)


def is_felt(p):
    r, g, b = p[:3]
    return g > r + 20 and g > b + 10 and 40 < g < 210


def is_card_white(p):
    return min(p[:3]) > 225


def is_lit_green(p):
    r, g, b = p[:3]
    return g > 120 and g > r + 50 and g > b + 50


def check_lift(image):
    w, h = image.size
    failures = []
    # Above the top edge of the hand only a lifted card shows white.
    lifted = count(image, (int(w * 0.1), int(h * 0.72), int(w * 0.9), int(h * 0.74)),
                   is_card_white)
    if lifted < w * h // 2000:
        failures.append(f"no card lifted above the hand ({lifted} white pixels)")
    # The Play button right of the hand's centre, lit green once a card is chosen.
    lit = count(image, (int(w * 0.62), int(h * 0.63), int(w * 0.75), int(h * 0.71)), is_lit_green)
    if lit < w * h // 400:
        failures.append(f"Play button not lit ({lit} green pixels)")
    return failures


def check(image, deal):
    w, h = image.size
    failures = []
    band = (int(w * 0.1), int(h * 0.75), int(w * 0.9), h)
    whites = count(image.resize((w // 4, h // 4)), tuple(v // 4 for v in band), is_card_white)
    needed = 0 if deal else (band[2] - band[0]) * (band[3] - band[1]) // 16 // 5
    if whites < needed:
        failures.append(f"hand: only {whites} white card pixels along the bottom")
    for name, (x, y) in {"left edge": (0.01, 0.5), "right edge": (0.99, 0.5),
                         "lower left": (0.02, 0.97)}.items():
        pixel = image.getpixel((int(w * x), int(h * y)))
        if not is_felt(pixel):
            failures.append(f"felt expected at the {name}, got {pixel}")
    # The opponents' avatars: something that is not felt near each edge of the table, which on
    # very wide windows stays 580 design units (of 320 in the height) wide around the felt.
    half = min(w / 2, 290 * h / 320)
    right, left = w / 2 + half, w / 2 - half
    for name, box in {"right seat": (right - w * 0.12, h * 0.2, right, h * 0.5),
                      "left seat": (left, h * 0.2, left + w * 0.12, h * 0.5),
                      "top seat": (w * 0.4, 0, w * 0.6, h * 0.2)}.items():
        box = tuple(int(v) for v in box)
        small = image.resize((w // 4, h // 4))
        other = count(small, tuple(v // 4 for v in box), lambda p: not is_felt(p))
        if other < 150:
            failures.append(f"{name}: only {other} non-felt pixels (no avatar)")
    return failures


def main():
    drel, out_dir = drel_run.drel_and_output(__doc__)
    failures = []
    for name, size, after in ROWS:
        out_png = os.path.join(out_dir, f"table-{name}.png")
        with tempfile.TemporaryDirectory(prefix="drel-visual-") as data_dir:
            lift = name.startswith("lift")
            if not run_drel(drel, out_png, data_dir, size, after, lift):
                failures.append(f"{name}: drel produced no screenshot")
                continue
        image = Image.open(out_png).convert("RGB")
        if image.size != size:
            failures.append(f"{name}: size {image.size}, expected {size}")
            continue
        failures += [f"{name}: {f}" for f in check(image, name.startswith("deal"))]
        if lift:
            failures += [f"{name}: {f}" for f in check_lift(image)]
        print(f"{name}: checked {out_png}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
