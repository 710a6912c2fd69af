"""Outlines of the lettering on the winning badges and on the logo, as horizontal segments.

The light band that sweeps over a badge is clipped to its lettering by a stencil
drawn from such segments. Each entry is (code, y): y is a height in thousandths of
the picture's height, measured upwards from its bottom edge; code = x1 * 10000 + x2
with x1 <= x2 the segment's ends in thousandths of the width (pixel centres, so a
one-pixel run has x1 == x2). Each list has exactly the length the table code expects.
"""

import json

import badges
import widgets

# badge frame -> the number of segments in its list
BADGE_COUNTS = {"Nhat.png": 623, "Nhi.png": 286, "UKhan.png": 473, "UTron.png": 453}
LOGO_COUNT = 400


def row_runs(mask, threshold=128):
    """Per pixel row (top first), the inclusive [start, end] runs of lettering pixels."""
    w, h = mask.size
    data = mask.load()
    rows = []
    for y in range(h):
        runs, start = [], None
        for x in range(w):
            inside = data[x, y] >= threshold
            if inside and start is None:
                start = x
            elif not inside and start is not None:
                runs.append((start, x - 1))
                start = None
        if start is not None:
            runs.append((start, w - 1))
        rows.append(runs)
    return rows


def _pick_rows(rows, count):
    """Evenly spread rows whose runs add up to at most `count` (as close as possible)."""
    filled = [i for i, runs in enumerate(rows) if runs]
    best = filled
    lo, hi = 1.0, float(max(1, len(filled)))
    if sum(len(rows[i]) for i in filled) <= count:
        return filled
    for _ in range(40):
        stride = (lo + hi) / 2
        picked = sorted({filled[int(k * stride)] for k in range(int(len(filled) / stride) + 1) if int(k * stride) < len(filled)})
        total = sum(len(rows[i]) for i in picked)
        if total > count:
            lo = stride
        else:
            best, hi = picked, stride
    return best


def segments(mask, count):
    """Exactly `count` (code, y) entries covering the lettering of `mask`."""
    w, h = mask.size
    rows = row_runs(mask)
    picked = _pick_rows(rows, count)
    permille_x = lambda x: min(1000, round(1000 * (x + 0.5) / w))  # noqa: E731
    entries = []
    for y in picked:
        py = round(1000 * (h - y - 0.5) / h)
        entries += [[permille_x(a), permille_x(b), py] for a, b in rows[y]]
    if not entries:
        raise ValueError("no lettering in the mask")
    # split the longest segments until the list has its length; the covered pixels stay the same
    while len(entries) < count:
        entries.sort(key=lambda e: e[0] - e[1])
        x1, x2, py = entries[0]
        if x2 - x1 < 1:
            entries.append(list(entries[0]))  # nothing left to split: repeat a point
            continue
        mid = (x1 + x2) // 2
        entries[0] = [x1, mid, py]
        entries.append([mid + 1 if mid + 1 <= x2 else mid, x2, py])
    entries.sort(key=lambda e: (-e[2], e[0]))
    return [[x1 * 10000 + x2, py] for x1, x2, py in entries[:count]]


def badge_masks():
    words = {name: (text, stars) for name, text, _, _, _, stars in badges.BADGES}
    return {name: segments(badges.lettering_mask(*words[name]), n) for name, n in BADGE_COUNTS.items()}


def logo_mask():
    image = widgets.logo()
    alpha = image.getchannel("A")
    return segments(alpha.point(lambda v: 255 if v > 200 else 0), LOGO_COUNT)


def write(path):
    doc = dict(badge_masks())
    doc["logo-drel.png"] = logo_mask()
    with open(path, "w", encoding="utf-8") as out:
        json.dump(doc, out, separators=(",", ":"), sort_keys=True)
    return {name: len(v) for name, v in doc.items()}


if __name__ == "__main__":
    import sys

    if len(sys.argv) != 2:
        raise SystemExit("glyph_masks.py OUTPUT.json")
    print(write(sys.argv[1]))
