"""Sprite-sheet packing and the property list the engine reads for each sheet."""

import plistlib

from PIL import Image

MAX_SIDE = 4096
PADDING = 2  # clear pixels between frames, so filtering never bleeds a neighbour in


class PackError(Exception):
    pass


def pack(sizes, max_side=MAX_SIDE, padding=PADDING):
    """Place frames on shelves, tallest first.

    `sizes` maps a frame name to (w, h). Returns a list of sheets; each sheet is
    ((width, height), {name: (x, y, w, h)}). No sheet side exceeds `max_side`.
    """
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    sheets = []
    placed = {}
    x = shelf_y = shelf_h = 0
    for name in order:
        w, h = sizes[name]
        if w > max_side or h > max_side:
            raise PackError(f"frame {name} is {w}x{h}, larger than a {max_side} sheet")
        if x > 0 and x + w > max_side:  # the shelf is full: open the next one
            x, shelf_y, shelf_h = 0, shelf_y + shelf_h + padding, 0
        if shelf_y + h > max_side:  # the sheet is full: open the next one
            sheets.append(_close(placed))
            placed = {}
            x = shelf_y = shelf_h = 0
        placed[name] = (x, shelf_y, w, h)
        x += w + padding
        shelf_h = max(shelf_h, h)
    if placed:
        sheets.append(_close(placed))
    return sheets


def _close(placed):
    width = max(x + w for x, _, w, _ in placed.values())
    height = max(y + h for _, y, _, h in placed.values())
    return (width, height), placed


def _rect(x, y, w, h):
    return "{{%d,%d},{%d,%d}}" % (x, y, w, h)


def plist_document(frames, texture, size):
    """The sheet description: frame rectangles in the texture, no trimming, no rotation."""
    return {
        "frames": {
            name: {
                "frame": _rect(x, y, w, h),
                "offset": "{0,0}",
                "rotated": False,
                "sourceColorRect": _rect(0, 0, w, h),
                "sourceSize": "{%d,%d}" % (w, h),
            }
            for name, (x, y, w, h) in sorted(frames.items())
        },
        "metadata": {
            "format": 2,
            "textureFileName": texture,
            "realTextureFileName": texture,
            "size": "{%d,%d}" % size,
        },
    }


def write_sheets(images, folder, prefix="pack-"):
    """Pack RGBA images {name: Image} into prefix-N.png / prefix-N.plist in `folder`.
    Returns the number of sheets written."""
    sheets = pack({name: im.size for name, im in images.items()})
    for index, (size, frames) in enumerate(sheets):
        texture = f"{prefix}{index}.png"
        sheet = Image.new("RGBA", size, (0, 0, 0, 0))
        for name, (x, y, _, _) in frames.items():
            sheet.paste(images[name], (x, y))
        sheet.save(f"{folder}/{texture}", optimize=False, compress_level=6)
        with open(f"{folder}/{prefix}{index}.plist", "wb") as out:
            plistlib.dump(plist_document(frames, texture, size), out, fmt=plistlib.FMT_XML)
    return len(sheets)
