#!/usr/bin/python3
"""Lays out every frame of every sheet, with its name, on one picture.

    contact_sheet.py RESOURCES_DIR [OUTPUT.png]

Frames are cut out of the sheets through their plists, so the picture also
shows that the sheets and their descriptions agree.
"""

import os
import plistlib
import re
import sys

from PIL import Image, ImageDraw, ImageFont

PACKAGE_DIR = "Resources-main/ipadhd"
CELL = 200
LABEL = 28
COLUMNS = 12
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def _numbers(text):
    return [int(v) for v in re.findall(r"-?\d+", text)]


def sheet_frames(package):
    """Yield (name, image) for every frame of pack-0, pack-1, ... in order."""
    index = 0
    while os.path.exists(os.path.join(package, f"pack-{index}.plist")):
        with open(os.path.join(package, f"pack-{index}.plist"), "rb") as f:
            doc = plistlib.load(f)
        texture = Image.open(os.path.join(package, doc["metadata"]["textureFileName"])).convert("RGBA")
        for name in sorted(doc["frames"]):
            x, y, w, h = _numbers(doc["frames"][name]["frame"])
            yield name, texture.crop((x, y, x + w, y + h))
        index += 1


def loose_pictures(package):
    for entry in sorted(os.listdir(package)):
        if entry.endswith(".jpg"):
            yield entry, Image.open(os.path.join(package, entry)).convert("RGBA")


def _checker(size):
    tile = Image.new("RGBA", size, (214, 214, 214, 255))
    d = ImageDraw.Draw(tile)
    for y in range(0, size[1], 16):
        for x in range((y // 16) % 2 * 16, size[0], 32):
            d.rectangle([x, y, x + 15, y + 15], fill=(236, 236, 236, 255))
    return tile


def build(resources, output):
    package = os.path.join(resources, PACKAGE_DIR)
    items = list(sheet_frames(package)) + list(loose_pictures(package))
    if not items:
        raise SystemExit(f"no sheets in {package}")
    rows = (len(items) + COLUMNS - 1) // COLUMNS
    sheet = Image.new("RGBA", (COLUMNS * CELL, rows * (CELL + LABEL)), (48, 52, 60, 255))
    background = _checker((CELL - 8, CELL - 8))
    font = ImageFont.truetype(FONT, 13)
    draw = ImageDraw.Draw(sheet)
    for i, (name, image) in enumerate(items):
        x, y = (i % COLUMNS) * CELL, (i // COLUMNS) * (CELL + LABEL)
        sheet.paste(background, (x + 4, y + 4))
        image.thumbnail((CELL - 12, CELL - 12), Image.LANCZOS)
        sheet.alpha_composite(image, (x + (CELL - image.width) // 2, y + (CELL - image.height) // 2))
        label = name if len(name) <= 26 else name[:25] + "…"
        draw.text((x + CELL // 2, y + CELL + LABEL // 2), label, font=font, fill=(235, 235, 235, 255), anchor="mm")
    sheet.convert("RGB").save(output)
    return len(items)


def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    resources = sys.argv[1]
    output = sys.argv[2] if len(sys.argv) == 3 else os.path.join(resources, "contact-sheet.png")
    count = build(resources, output)
    print(f"contact sheet: {count} pictures in {output}")


if __name__ == "__main__":
    main()
