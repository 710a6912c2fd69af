#!/usr/bin/python3
"""Checks a generated resources folder against what the game loads.

    check_assets.py RESOURCES_DIR

Every required frame must be in a sheet with the proportions the table draws
it at; every sheet must match its plist; every sound must be present and
playable. Prints each problem and exits 1 when there is any.
"""

import json
import os
import plistlib
import re
import shutil
import subprocess
import sys

from PIL import Image

PACKAGE = "Resources-main/ipadhd"
SOUNDS = "Resources-main/sound"
MAX_SIDE = 4096
RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]

CARD_FRAMES = (
    [f"{style}-icon-{rank}-{suit}.png" for style in ("big", "classic", "four-colour") for rank in RANKS for suit in (1, 2, 3, 4)]
    + ["card-back-0.png", "card-back-1.png", "card-hilight.png"]
)

# (group, frames, rule) -- a rule is the shape every frame of the group must have
GROUPS = [
    ("cards", CARD_FRAMES, ("same", 5 / 7)),
    ("badges", ["Nhat.png", "Nhi.png", "Ba.png", "Bet.png", "Chay.png", "UKhan.png", "UTron.png", "DenLang.png"], ("same", None)),
    ("avatars", [f"avatar-{i}.png" for i in range(1, 21)], ("same", 1.0)),
    ("emoji", ["cool-1.png", "cool-2.png", "happy-1.png", "sad-1.png"], ("same", 1.0)),
    ("items", ["tomato.png", "egg.png", "boom.png", "shit.png"], ("same", 1.0)),
    ("splats", ["tomato_smash.png", "egg_smash.png", "boom_smash.png", "shit_smash.png"], ("same", 1.0)),
    ("sound buttons", ["btn-sound-on.png", "btn-sound-off.png"], ("same", 1.0)),
    ("counters", ["number-bg-classic.png", "number-bg-royal.png"], ("same", 1.0)),
    ("buttons", ["button-green.png", "button-red.png", "button-blue.png", "button-gray.png", "yellow-button.png"], ("same", None)),
    ("slider thumb", ["sliderThumb.png"], ("ratio", 1.0)),
    ("close", ["close-button.png"], ("ratio", 1.0)),
    ("chip", ["chip.png", "coin.png"], ("ratio", 1.0)),
    ("slider bar", ["betting-progress.png"], ("wide", 8.0)),
    ("capture banner", ["AnChot.png"], ("wide", 2.0)),
    ("light band", ["light.png"], ("tall", 2.0)),
    ("capture hint", ["indicator-arrow.png"], ("tall", 1.0)),
    ("table", ["table.png"], ("wide", 1.5)),
    ("panels", ["panel.png", "dialog-frame.png"], ("any", None)),
]
LOOSE = ["background-0.jpg", "background-1.jpg"]
# The launch scene draws from the first sheet only, so that it waits for one small decode.
LAUNCH_FRAMES = ["logo-drel.png"]
# A table decodes one sheet for the faces of the style it shows.
ONE_SHEET_EACH = [
    ("big card faces", [f"big-icon-{rank}-{suit}.png" for rank in RANKS for suit in (1, 2, 3, 4)]),
    ("classic card faces", [f"classic-icon-{rank}-{suit}.png" for rank in RANKS for suit in (1, 2, 3, 4)]),
]
SOUND_FILES = [
    "button_click.mp3",
    "chia_bai.mp3",
    "card_played_1.mp3",
    "rut_bai_1.mp3",
    "card_captured.mp3",
    "win.mp3",
    "lose.mp3",
    "background.mp3",
]
# The game's labels read these from the system (fonts-dejavu-core); the resources hold no fonts.
FONT_FOLDER = "/usr/share/fonts/truetype/dejavu"
FONTS = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"]
GLYPH_MASKS = "Resources-gen/auto/glyph-masks.json"
GLYPH_COUNTS = {"Nhat.png": 623, "Nhi.png": 286, "UKhan.png": 473, "UTron.png": 453}
FRAME_KEYS = {"frame", "offset", "rotated", "sourceColorRect", "sourceSize"}
RECT = re.compile(r"^\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}$")
SIZE = re.compile(r"^\{(\d+),(\d+)\}$")


class Report:
    def __init__(self):
        self.problems = []

    def fail(self, text):
        self.problems.append(text)

    def expect(self, condition, text):
        if not condition:
            self.fail(text)
        return condition


def _size(text):
    m = SIZE.match(text)
    return (int(m.group(1)), int(m.group(2))) if m else None


def check_sheet(report, package, index, frames, sheets=None):
    name = f"pack-{index}"
    sheets = {} if sheets is None else sheets
    with open(os.path.join(package, name + ".plist"), "rb") as f:
        doc = plistlib.load(f)
    meta = doc.get("metadata", {})
    texture = f"{name}.png"
    report.expect(meta.get("format") == 2, f"{name}: metadata format is {meta.get('format')!r}, not 2")
    report.expect(meta.get("textureFileName") == texture, f"{name}: textureFileName is {meta.get('textureFileName')!r}")
    report.expect(meta.get("realTextureFileName") == texture, f"{name}: realTextureFileName is {meta.get('realTextureFileName')!r}")
    declared = _size(meta.get("size", ""))
    path = os.path.join(package, texture)
    if not report.expect(os.path.exists(path), f"{name}: texture {texture} missing"):
        return
    with Image.open(path) as image:
        actual = image.size
        report.expect(image.format == "PNG", f"{texture} is not a PNG")
    report.expect(declared == actual, f"{name}: plist size {declared} but {texture} is {actual}")
    report.expect(max(actual) <= MAX_SIDE, f"{texture} is {actual}, larger than {MAX_SIDE}")
    rects = []
    for frame, entry in doc.get("frames", {}).items():
        if not report.expect(frame not in frames, f"frame {frame} is in more than one sheet"):
            continue
        report.expect(set(entry) == FRAME_KEYS, f"{frame}: keys {sorted(entry)}")
        m = RECT.match(entry.get("frame", ""))
        if not report.expect(m is not None, f"{frame}: bad frame rectangle {entry.get('frame')!r}"):
            continue
        x, y, w, h = map(int, m.groups())
        report.expect(entry.get("rotated") is False, f"{frame}: rotated must be false")
        report.expect(entry.get("offset") == "{0,0}", f"{frame}: offset {entry.get('offset')!r}")
        report.expect(entry.get("sourceSize") == "{%d,%d}" % (w, h), f"{frame}: sourceSize differs from its frame")
        report.expect(entry.get("sourceColorRect") == "{{0,0},{%d,%d}}" % (w, h), f"{frame}: sourceColorRect differs")
        report.expect(w > 0 and h > 0 and x + w <= actual[0] and y + h <= actual[1], f"{frame}: outside {texture}")
        rects.append((frame, x, y, w, h))
        frames[frame] = (w, h)
        sheets[frame] = index
    rects.sort(key=lambda r: (r[2], r[1]))
    for i, (a, ax, ay, aw, ah) in enumerate(rects):
        for b, bx, by, bw, bh in rects[i + 1 :]:
            if by >= ay + ah:
                break
            if ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah:
                report.fail(f"{texture}: frames {a} and {b} overlap")


def check_shapes(report, frames):
    for group, names, (rule, ratio) in GROUPS:
        present = [n for n in names if report.expect(n in frames, f"missing frame {n} ({group})")]
        sizes = {frames[n] for n in present}
        if rule == "same":
            report.expect(len(sizes) <= 1, f"{group}: frames differ in size: {sorted(sizes)}")
        for n in present:
            w, h = frames[n]
            if ratio is None:
                continue
            if rule in ("same", "ratio"):
                report.expect(abs(w / h - ratio) <= 0.02 * ratio, f"{n}: {w}x{h}, expected width/height {ratio:.3f}")
            elif rule == "wide":
                report.expect(w >= ratio * h, f"{n}: {w}x{h}, expected at least {ratio} times wider than high")
            elif rule == "tall":
                report.expect(h >= ratio * w, f"{n}: {w}x{h}, expected at least {ratio} times higher than wide")


def check_sheet_groups(report, sheets):
    for frame in LAUNCH_FRAMES:
        if frame in sheets:
            report.expect(sheets[frame] == 0, f"{frame} is in pack-{sheets[frame]}, not in pack-0 with the launch scene")
    for group, names in ONE_SHEET_EACH:
        used = sorted({sheets[n] for n in names if n in sheets})
        report.expect(len(used) <= 1, f"{group} are spread over sheets {used}")


def check_loose(report, package):
    for name in LOOSE:
        path = os.path.join(package, name)
        if not report.expect(os.path.exists(path), f"missing picture {name}"):
            continue
        with Image.open(path) as image:
            w, h = image.size
            report.expect(image.format == "JPEG", f"{name} is not a JPEG")
        # the launch scene scales it to cover a 320-point-high window at 4 pixels a point
        report.expect(h >= 1280 and w >= 1.5 * h, f"{name}: {w}x{h} cannot cover a landscape window")


def sound_seconds(path):
    sox = shutil.which("sox")
    if not sox:
        return None
    result = subprocess.run([sox, "--i", "-D", path], capture_output=True, text=True)
    try:
        return float(result.stdout.strip())
    except ValueError:
        return 0.0


def check_sounds(report, folder):
    for name in SOUND_FILES:
        path = os.path.join(folder, name)
        if not report.expect(os.path.exists(path) and os.path.getsize(path) > 0, f"missing or empty sound {name}"):
            continue
        seconds = sound_seconds(path)
        if seconds is None:
            continue
        report.expect(seconds > 0.02, f"{name}: no audio ({seconds} s)")
        if name == "background.mp3":
            report.expect(20 <= seconds <= 40, f"background.mp3 lasts {seconds:.1f} s, not 20-40 s")
        else:
            report.expect(seconds <= 3, f"{name} lasts {seconds:.1f} s, too long for an effect")


def check_glyph_masks(report, path):
    if not report.expect(os.path.exists(path), f"missing {GLYPH_MASKS}"):
        return
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    for frame, count in GLYPH_COUNTS.items():
        entries = doc.get(frame, [])
        report.expect(len(entries) == count, f"{GLYPH_MASKS}: {frame} has {len(entries)} segments, not {count}")
        for code, y in entries:
            x1, x2 = divmod(int(code), 10000)
            if not (0 <= x1 <= x2 <= 1000 and 0 <= y <= 1000):
                report.fail(f"{GLYPH_MASKS}: {frame} has a bad segment ({code}, {y})")
                break


def check(resources):
    report = Report()
    package = os.path.join(resources, PACKAGE)
    frames = {}
    sheets = {}
    index = 0
    while os.path.exists(os.path.join(package, f"pack-{index}.plist")):
        check_sheet(report, package, index, frames, sheets)
        index += 1
    report.expect(index > 0, f"no pack-0.plist in {package}")
    report.expect(not os.path.exists(os.path.join(package, f"pack-{index}.png")), f"stray pack-{index}.png without a plist")
    check_shapes(report, frames)
    check_sheet_groups(report, sheets)
    check_loose(report, package)
    check_sounds(report, os.path.join(resources, SOUNDS))
    check_glyph_masks(report, os.path.join(resources, GLYPH_MASKS))
    for name in FONTS:
        report.expect(os.path.exists(os.path.join(FONT_FOLDER, name)), f"missing system font {name} (install fonts-dejavu-core)")
    report.expect(not os.path.exists(os.path.join(resources, "Resources-gen/fonts")), "the resources bundle fonts")
    return report.problems, len(frames), index


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    problems, frame_count, sheet_count = check(sys.argv[1])
    for p in problems:
        print("FAIL:", p)
    print(f"checked {frame_count} frames in {sheet_count} sheet(s): {len(problems)} problem(s)")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
