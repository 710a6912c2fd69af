#!/usr/bin/env python3
"""Runs the showcase's dialogs page with `--screenshot` and checks the stacked dialogs in it.

usage: dialogs_frame.py DREL OUTPUT_DIR

The page opens a chip shop dialog and a notice dialog over it on the table. The frame must show
both, the notice on top, each dimming what lies beneath, and the notice's locked button drawn grey
through the colour matrix. The PNG stays in OUTPUT_DIR for people to look at.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import drel_run  # noqa: E402
from drel_run import count  # noqa: E402
from showcase_frame import capture_and_check, is_grey  # noqa: E402


def is_blue(p):
    r, g, b = p[:3]
    return b > r + 25 and b > 40


def is_dimmed_felt(p):
    r, g, b = p[:3]
    return g > r + 10 and g > b + 8 and g < 60


def brightness(p):
    return sum(p[:3])


def check_dialogs(image):
    failures = []
    # The notice dialog, on top, right of centre: its blue panel, title, and two buttons.
    panel = count(image, (400, 280, 820, 550), is_blue)
    if panel < 60000:
        failures.append(f"notice panel: only {panel} blue pixels")
    title = count(image, (470, 300, 730, 335), lambda p: p[0] > 200 and p[1] > 160 and p[2] < 130)
    if title < 500:
        failures.append(f"notice title: only {title} gold pixels")
    ok = count(image, (445, 460, 585, 510), lambda p: p[1] > p[0] + 40 and p[1] > p[2] + 40)
    if ok < 2000:
        failures.append(f"notice OK button: only {ok} green pixels")
    locked = count(image, (630, 460, 770, 510), is_grey)
    if locked < 2000:
        failures.append(f"locked button: only {locked} grey pixels (the colour matrix)")
    # The shop dialog under it: its title shows above the notice, its panel dimmed by the notice.
    shop_title = count(image, (210, 145, 720, 195), lambda p: p[0] > 150 and p[1] > 120 and p[2] < 110)
    if shop_title < 1000:
        failures.append(f"shop title: only {shop_title} gold pixels")
    shop_panel, notice_panel = image.getpixel((300, 220)), image.getpixel((600, 440))
    if not (is_blue(shop_panel) and brightness(shop_panel) < 0.85 * brightness(notice_panel)):
        failures.append(f"shop panel {shop_panel} should be blue and darker than the notice's "
                        f"{notice_panel}: the notice is not on top")
    # The table under both, dimmed twice.
    for x, y in [(40, 470), (900, 620)]:
        if not is_dimmed_felt(image.getpixel((x, y))):
            failures.append(f"dimmed felt expected at {(x, y)}, got {image.getpixel((x, y))}")
    return failures


def main():
    drel, out_dir = drel_run.drel_and_output(__doc__)
    out_png = os.path.join(out_dir, "showcase-dialogs.png")
    return capture_and_check(drel, out_png, None, check_dialogs, ["--showcase-page", "dialogs"])


if __name__ == "__main__":
    sys.exit(main())
