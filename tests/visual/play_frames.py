#!/usr/bin/env python3
"""Screenshots of desktop play in both languages, with a few probes each: the focus ring on a card
of the hand, a hint lifting a meld (the computer plays the human's seat up to its first show
prompt, then H), the statistics dialog with its money chart, and the four-colour deck on the
table in the middle of a game.

usage: play_frames.py DREL OUTPUT_DIR

The PNGs stay in OUTPUT_DIR/play (<frame>-<lang>.png) for people to look at.
"""

import os
import sys
import tempfile

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import drel_run  # noqa: E402
from drel_run import count  # noqa: E402

SIZE = (960, 640)
LANGS = ["en", "vi"]
# Seconds of autoplay that record a few finished games for the statistics.
WARM_UP = 70


def shot(drel, out_png, data_dir, lang, after, table_args):
    args = table_args + ["--seed", "1", "--lang", lang, "--size", f"{SIZE[0]}x{SIZE[1]}"]
    return drel_run.screenshot(drel, out_png, args, after, data_dir)


def is_gold(p):
    r, g, b = p[:3]
    return r > 220 and 180 < g < 235 and b < 110


def is_chart_line(p):
    r, g, b = p[:3]
    return g > 200 and r < 160 and b < 160


def is_club_green(p):
    r, g, b = p[:3]
    return g > 100 and g > r + 50 and g > b + 30 and r < 90


def is_diamond_blue(p):
    r, g, b = p[:3]
    return b > 150 and b > r + 90 and b > g + 40


def is_card_white(p):
    return min(p[:3]) > 225


def check(name, image):
    w, h = image.size
    failures = []
    if name == "focus":
        # The ring stands out above the top edge of the hand's cards.
        if count(image, (0, int(h * 0.72), w, int(h * 0.745)), is_gold) < 400:
            failures.append("no focus ring on the hand")
    elif name == "hint":
        # The ring round the show button, the lifted meld above the rest of the hand.
        if count(image, (int(w * 0.55), int(h * 0.58), int(w * 0.8), int(h * 0.75)), is_gold) < 300:
            failures.append("no ring round the show button")
        lifted = count(image, (0, int(h * 0.72), w, int(h * 0.745)), is_card_white)
        if lifted < 1000:
            failures.append(f"no lifted cards ({lifted} white pixels above the hand)")
    elif name == "statistics":
        if count(image, (int(w * 0.45), int(h * 0.2), int(w * 0.95), int(h * 0.8)),
                 is_chart_line) < 150:
            failures.append("no money line in the chart")
    elif name == "faces":
        # Inside the hand, clear of the felt and the card backs.
        hand = (int(w * 0.1), int(h * 0.78), int(w * 0.9), int(h * 0.98))
        if count(image, hand, is_club_green) < 1000:
            failures.append("no green clubs in the hand")
        if count(image, hand, is_diamond_blue) < 1000:
            failures.append("no blue diamonds in the hand")
    return failures


def main():
    drel, out_dir = drel_run.drel_and_output(__doc__, "play")
    frames = {
        "focus": (["--table", "--table-keys", "play:right,right,right,right"], 6),
        "hint": (["--table", "--autoplay", "--table-keys", "show:h"], 60),
        # The first turn's hand: the deal repeats with the seed, while a hand later in the game
        # depends on how fast the computer seats searched.
        "faces": (["--table", "--faces", "2", "--table-keys", "play:"], 6),
    }
    failures = []
    pictures = []
    for lang in LANGS:
        for name, (table_args, after) in frames.items():
            pictures.append((name, lang, table_args, after, None))
    with tempfile.TemporaryDirectory(prefix="drel-play-") as record_dir:
        warm = os.path.join(out_dir, "warm-up.png")
        if not shot(drel, warm, record_dir, "en", WARM_UP, ["--table", "--autoplay"]):
            failures.append("the warm-up games produced no screenshot")
        for lang in LANGS:
            pictures.append(("statistics", lang, ["--lobby-page", "statistics"], 3, record_dir))
        for name, lang, table_args, after, data_dir in pictures:
            out_png = os.path.join(out_dir, f"{name}-{lang}.png")
            with tempfile.TemporaryDirectory(prefix="drel-play-") as fresh:
                if not shot(drel, out_png, data_dir or fresh, lang, after, table_args):
                    failures.append(f"{name}-{lang}: drel produced no screenshot")
                    continue
            image = Image.open(out_png).convert("RGB")
            if image.size != SIZE:
                failures.append(f"{name}-{lang}: size {image.size}, expected {SIZE}")
                continue
            failures += [f"{name}-{lang}: {f}" for f in check(name, image)]
            print(f"{name}-{lang}: checked {out_png}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
