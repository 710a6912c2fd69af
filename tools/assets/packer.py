"""Sprite-sheet packing and the property list the engine reads for each sheet."""

import plistlib

from PIL import Image

MAX_SIDE = 4096
PADDING = 2  # clear pixels between frames, so filtering never bleeds a neighbour in
WIDTH_STEP = 32  # sheet widths tried when looking for the smallest sheets

# Frames go into sheets by the scene that first draws them, so that a scene decodes only the
# sheets it shows and the rest are decoded while it is on screen. A frame takes the first group
# whose test it passes; frames no other group claims (new pictures included) go to "lobby", the
# first sheet: the launch scene, the home scene and the dialogs.
SHEET_GROUPS = (
    ("lobby", lambda name: True),
    ("avatars", lambda name: name.startswith("avatar-")),
    ("table", lambda name: name == "table.png"),
    ("classic cards", lambda name: name.startswith(("classic-icon-", "card-"))),
    ("big cards", lambda name: name.startswith("big-icon-")),
)


class PackError(Exception):
    pass


def pack(sizes, max_side=MAX_SIDE, padding=PADDING):
    """Place frames on shelves, tallest first, in as few and as small sheets as the shelves allow.

    `sizes` maps a frame name to (w, h). Returns a list of sheets; each sheet is
    ((width, height), {name: (x, y, w, h)}). No sheet side exceeds `max_side`. Every texture is
    held whole in memory, so the shelf width is chosen for the least area: fewest sheets first.
    """
    for name, (w, h) in sizes.items():
        if w > max_side or h > max_side:
            raise PackError(f"frame {name} is {w}x{h}, larger than a {max_side} sheet")
    if not sizes:
        return []
    widest = max(w for w, _ in sizes.values())
    widths = sorted(set(range(widest, max_side, WIDTH_STEP)) | {max_side})
    best = None
    for width in widths:
        sheets = _shelves(sizes, width, max_side, padding)
        cost = (len(sheets), sum(sw * sh for (sw, sh), _ in sheets))
        if best is None or cost < best[0]:
            best = (cost, sheets)
    return best[1]


def _shelves(sizes, width, max_side, padding):
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    sheets = []
    placed = {}
    x = shelf_y = shelf_h = 0
    for name in order:
        w, h = sizes[name]
        if x > 0 and x + w > width:  # the shelf is full: open the next one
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


def group_of(name, groups=SHEET_GROUPS):
    """The sheet group a frame goes to: the first after the default whose test it passes."""
    for group, claims in groups[1:]:
        if claims(name):
            return group
    return groups[0][0]


def plan_sheets(sizes, groups=SHEET_GROUPS, max_side=MAX_SIDE, padding=PADDING):
    """The sheets of frames {name: (w, h)} in their numbered order: each group packed apart, in
    the order of `groups`. Returns [(group, (width, height), {name: (x, y, w, h)})]."""
    members = {group: {} for group, _ in groups}
    for name, size in sizes.items():
        members[group_of(name, groups)][name] = size
    planned = []
    for group, _ in groups:
        for size, frames in pack(members[group], max_side, padding):
            planned.append((group, size, frames))
    return planned


def write_sheets(images, folder, prefix="pack-", groups=SHEET_GROUPS):
    """Pack RGBA images {name: Image} into prefix-N.png / prefix-N.plist in `folder`, a group's
    frames in sheets of their own. Returns the number of sheets written."""
    sheets = plan_sheets({name: im.size for name, im in images.items()}, groups)
    for index, (_, size, frames) in enumerate(sheets):
        texture = f"{prefix}{index}.png"
        sheet = Image.new("RGBA", size, (0, 0, 0, 0))
        for name, (x, y, _, _) in frames.items():
            sheet.paste(images[name], (x, y))
        sheet.save(f"{folder}/{texture}", optimize=False, compress_level=6)
        with open(f"{folder}/{prefix}{index}.plist", "wb") as out:
            plistlib.dump(plist_document(frames, texture, size), out, fmt=plistlib.FMT_XML)
    return len(sheets)
