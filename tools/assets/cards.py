"""Card faces in two styles, the two backs and the highlight outline."""

import math

from PIL import Image, ImageDraw, ImageFilter

import drawkit as dk

CARD_W, CARD_H = dk.pt(60), dk.pt(84)  # 5:7, like a real playing card
RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]
RED = (196, 24, 42, 255)
BLACK = (24, 26, 36, 255)
GOLD = (214, 172, 58, 255)
CORNER_RADIUS = 0.075


# The colours of the four suits (0 spades, 1 clubs, 2 diamonds, 3 hearts) while a face style with
# its own palette is drawn; None for the usual red and black.
_palette = None


def suit_colour(suit):
    if _palette is not None:
        return _palette[suit]
    return RED if suit >= 2 else BLACK


class palette:
    """Draws the faces made inside the block with these four suit colours."""

    def __init__(self, colours):
        self.colours = colours

    def __enter__(self):
        global _palette
        self.saved, _palette = _palette, tuple(self.colours)

    def __exit__(self, *exc):
        global _palette
        _palette = self.saved
        return False


def frame_name(style, rank, suit):
    """The sprite frame of a face: the suit index 0 (spades) ends in -4."""
    return f"{style}-icon-{RANKS[rank]}-{4 - suit}.png"


# --- suit shapes -------------------------------------------------------------


def _heart_outline(cx, cy, h, flip=False):
    """The classic parametric heart, `h` tall, centred on (cx, cy)."""
    pts = []
    scale = h / 29.0
    for i in range(160):
        t = 2 * math.pi * i / 160
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        y = (y + 2.5) * (1 if not flip else -1)  # ink box centred on cy
        pts.append((cx + x * scale, cy - y * scale))
    return pts


def draw_suit(draw, suit, cx, cy, h, fill):
    """Draw one suit symbol `h` pixels tall centred on (cx, cy)."""
    if suit == 3:  # hearts
        draw.polygon(_heart_outline(cx, cy, h), fill=fill)
    elif suit == 2:  # diamonds: four slightly hollow sides
        top, right = (cx, cy - h / 2), (cx + 0.38 * h, cy)
        bottom, left = (cx, cy + h / 2), (cx - 0.38 * h, cy)
        pts = []
        for a, b in ((top, right), (right, bottom), (bottom, left), (left, top)):
            ctrl = (dk.lerp(a[0], b[0], 0.5), dk.lerp(a[1], b[1], 0.5))
            ctrl = (dk.lerp(ctrl[0], cx, 0.12), dk.lerp(ctrl[1], cy, 0.12))
            for i in range(20):
                t = i / 20
                pts.append(
                    (
                        (1 - t) ** 2 * a[0] + 2 * (1 - t) * t * ctrl[0] + t * t * b[0],
                        (1 - t) ** 2 * a[1] + 2 * (1 - t) * t * ctrl[1] + t * t * b[1],
                    )
                )
        draw.polygon(pts, fill=fill)
    elif suit == 0:  # spades: an upturned heart on a flared stem
        body = 0.8 * h
        draw.polygon(_heart_outline(cx, cy - 0.1 * h, body, flip=True), fill=fill)
        _draw_stem(draw, cx, cy + 0.02 * h, cy + 0.5 * h, 0.19 * h, fill)
    else:  # clubs: three leaves on a flared stem
        r = 0.235 * h
        for dx, dy in ((0, -0.25), (-0.25, 0.05), (0.25, 0.05)):
            x, y = cx + dx * h, cy + dy * h
            draw.ellipse([x - r, y - r, x + r, y + r], fill=fill)
        draw.polygon(
            [(cx, cy - 0.2 * h), (cx - 0.16 * h, cy + 0.08 * h), (cx + 0.16 * h, cy + 0.08 * h)],
            fill=fill,
        )
        _draw_stem(draw, cx, cy - 0.02 * h, cy + 0.5 * h, 0.19 * h, fill)


def _draw_stem(draw, cx, top, bottom, half_width, fill):
    pts = [(cx - 0.04 * half_width, top)]
    for i in range(11):
        t = i / 10
        # concave sides flaring into a wide foot
        pts.append((cx - half_width * t**2.2, dk.lerp(top, bottom, t)))
    pts += [(cx + half_width * (1 - i / 10) ** 2.2, dk.lerp(bottom, top, i / 10)) for i in range(11)]
    draw.polygon(pts, fill=fill)


# --- card body -----------------------------------------------------------------


def _card_mask(c, inset=0.0):
    r = CORNER_RADIUS * c.width
    return dk.shape_mask(
        c.image.size,
        lambda d: d.rounded_rectangle(
            c.box(inset, inset, c.width - inset, c.height - inset), radius=c.s(r - inset), fill=255
        ),
    )


def _blank_card(c):
    mask = _card_mask(c)
    paper = dk.vertical_gradient(c.image.size, (255, 255, 255, 255), (243, 242, 236, 255))
    c.image = dk.fill_mask(c.image, mask, paper)
    d = c.draw()
    r = CORNER_RADIUS * c.width
    d.rounded_rectangle(
        c.box(0.5, 0.5, c.width - 0.5, c.height - 0.5),
        radius=c.s(r),
        outline=(128, 132, 142, 255),
        width=c.lw(2),
    )
    return mask


def _corner_layer(c, rank, suit, big):
    """Rank and suit in the top-left corner, and the same turned round at bottom right."""
    layer = c.layer()
    d = ImageDraw.Draw(layer)
    colour = suit_colour(suit)
    text = RANKS[rank]
    kind = "condensed-bold" if text == "10" else "bold"
    rank_h = 0.23 if big else 0.2
    fnt = dk.font(kind, c.s(rank_h * c.height))
    cx = c.s(0.135 * c.width)
    w, h, ox, oy = dk.text_size(d, text, fnt)
    if text == "10":
        fnt = dk.fit_font(d, "condensed-bold", text, c.s((0.25 if big else 0.22) * c.width), h * 1.2, c.s(rank_h * c.height))
        w, h, ox, oy = dk.text_size(d, text, fnt)
    top = c.s(0.045 * c.height)
    d.text((cx - w / 2 - ox, top - oy), text, font=fnt, fill=colour)
    suit_h = c.s((0.1 if big else 0.09) * c.height)
    draw_suit(d, suit, cx, top + h + c.s(0.025 * c.height) + suit_h / 2, suit_h, colour)
    if big:  # the big style shows its index once, the classic one at both ends
        return layer
    return Image.alpha_composite(layer, layer.rotate(180))


def _pip_tile(c, suit, h, flipped):
    size = int(h * 1.3)
    tile = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw_suit(ImageDraw.Draw(tile), suit, size / 2, size / 2, h, suit_colour(suit))
    return tile.rotate(180) if flipped else tile


def _paste_centred(base, tile, x, y):
    layer = Image.new("RGBA", base.size, (0, 0, 0, 0))
    layer.paste(tile, (int(x - tile.width / 2), int(y - tile.height / 2)))
    return Image.alpha_composite(base, layer)


# Pip positions: column (-1 left, 0 middle, 1 right) and row from 0 (top) to 1 (bottom).
_PIPS = {
    2: [(0, 0), (0, 1)],
    3: [(0, 0), (0, 0.5), (0, 1)],
    4: [(-1, 0), (1, 0), (-1, 1), (1, 1)],
    5: [(-1, 0), (1, 0), (0, 0.5), (-1, 1), (1, 1)],
    6: [(-1, 0), (1, 0), (-1, 0.5), (1, 0.5), (-1, 1), (1, 1)],
    7: [(-1, 0), (1, 0), (0, 0.25), (-1, 0.5), (1, 0.5), (-1, 1), (1, 1)],
    8: [(-1, 0), (1, 0), (0, 0.25), (-1, 0.5), (1, 0.5), (0, 0.75), (-1, 1), (1, 1)],
    9: [(x, y) for y in (0, 1 / 3, 2 / 3, 1) for x in (-1, 1)] + [(0, 0.5)],
    10: [(x, y) for y in (0, 1 / 3, 2 / 3, 1) for x in (-1, 1)] + [(0, 1 / 6), (0, 5 / 6)],
}


def _classic_pips(c, rank, suit):
    number = rank + 1
    if number == 1:
        tile = _pip_tile(c, suit, c.s(0.3 * c.height), False)
        c.image = _paste_centred(c.image, tile, c.s(c.width / 2), c.s(c.height / 2))
        return
    pip_h = c.s(0.11 * c.height)
    upright = _pip_tile(c, suit, pip_h, False)
    flipped = _pip_tile(c, suit, pip_h, True)
    top, bottom = 0.2 * c.height, 0.8 * c.height
    for col, row in _PIPS[number]:
        x = c.width / 2 + col * 0.15 * c.width
        y = dk.lerp(top, bottom, row)
        tile = flipped if row > 0.5 else upright
        c.image = _paste_centred(c.image, tile, c.s(x), c.s(y))


_SKIN = (246, 214, 180, 255)
_HAIR = {10: (120, 72, 32, 255), 11: (214, 160, 58, 255), 12: (90, 90, 96, 255)}


def _court_half(c, rank, suit, frame):
    """The top half of a court figure inside `frame`; mirrored for the bottom."""
    x0, y0, x1, y1 = frame
    layer = c.layer()
    d = ImageDraw.Draw(layer)
    s = c.s
    fw = x1 - x0
    half = (y1 - y0) / 2
    cx = (x0 + x1) / 2
    robe = RED if suit >= 2 else (34, 64, 150, 255)
    second = (34, 64, 150, 255) if suit >= 2 else RED
    head_r = 0.17 * fw
    head_y = y0 + 0.5 * half
    # shoulders and robe, with a centre band and a collar
    d.rounded_rectangle(
        [s(cx - 0.44 * fw), s(head_y + 0.85 * head_r), s(cx + 0.44 * fw), s(y0 + half + 30)],
        radius=s(0.2 * fw),
        fill=robe,
    )
    d.rectangle([s(cx - 0.07 * fw), s(head_y + head_r), s(cx + 0.07 * fw), s(y0 + half)], fill=second)
    d.line([s(cx - 0.07 * fw), s(head_y + head_r), s(cx - 0.07 * fw), s(y0 + half)], fill=GOLD, width=c.lw(2))
    d.line([s(cx + 0.07 * fw), s(head_y + head_r), s(cx + 0.07 * fw), s(y0 + half)], fill=GOLD, width=c.lw(2))
    collar = (250, 250, 246, 255) if rank == 12 else GOLD
    d.chord(
        [s(cx - 0.3 * fw), s(head_y + 0.45 * head_r), s(cx + 0.3 * fw), s(head_y + 1.6 * head_r)],
        0,
        180,
        fill=collar,
    )
    if rank == 12:  # ermine spots
        for k in (-0.18, 0, 0.18):
            x, y = cx + k * fw, head_y + 1.3 * head_r
            d.ellipse([s(x - 1.5), s(y - 1.5), s(x + 1.5), s(y + 1.5)], fill=(20, 20, 20, 255))
    _emblem(d, c, rank, cx, head_y, head_r, fw, y0 + half)
    # hair behind the face (long for the queen)
    hair = _HAIR[rank]
    if rank == 11:
        d.rounded_rectangle(
            [s(cx - 1.3 * head_r), s(head_y - 0.9 * head_r), s(cx + 1.3 * head_r), s(head_y + 1.9 * head_r)],
            radius=s(head_r),
            fill=hair,
        )
    d.ellipse([s(cx - head_r), s(head_y - head_r), s(cx + head_r), s(head_y + head_r)], fill=_SKIN)
    d.chord(
        [s(cx - head_r), s(head_y - head_r), s(cx + head_r), s(head_y + 0.2 * head_r)],
        180,
        360,
        fill=hair,
    )
    # face
    for ex in (-0.38, 0.38):
        d.ellipse(
            [s(cx + ex * head_r - 2.6), s(head_y + 0.05 * head_r - 3), s(cx + ex * head_r + 2.6), s(head_y + 0.05 * head_r + 3)],
            fill=(40, 30, 30, 255),
        )
    d.arc(
        [s(cx - 0.35 * head_r), s(head_y + 0.2 * head_r), s(cx + 0.35 * head_r), s(head_y + 0.65 * head_r)],
        20,
        160,
        fill=(170, 60, 60, 255),
        width=c.lw(2),
    )
    if rank == 12:  # the king's beard
        d.chord(
            [s(cx - 0.85 * head_r), s(head_y - 0.1 * head_r), s(cx + 0.85 * head_r), s(head_y + 1.45 * head_r)],
            0,
            180,
            fill=hair,
        )
        d.arc(
            [s(cx - 0.35 * head_r), s(head_y + 0.25 * head_r), s(cx + 0.35 * head_r), s(head_y + 0.6 * head_r)],
            20,
            160,
            fill=(170, 60, 60, 255),
            width=c.lw(2),
        )
    _headwear(d, c, rank, cx, head_y, head_r, robe)
    pip = _pip_tile(c, suit, s(0.16 * fw), False)
    layer.alpha_composite(pip, (int(s(x0 + 0.04 * fw)), int(s(y0 + 0.05 * half))))
    return layer


def _emblem(d, c, rank, cx, head_y, r, fw, bottom):
    """What the figure holds: the king a sword, the queen a flower, the jack a staff."""
    s = c.s
    if rank == 12:
        x, y = cx + 0.3 * fw, head_y + 1.2 * r
        d.line([s(x), s(bottom - 4), s(x + 0.08 * fw), s(head_y - 0.6 * r)], fill=(190, 196, 210, 255), width=c.lw(4))
        d.line([s(x - 0.07 * fw), s(y + 14), s(x + 0.09 * fw), s(y + 12)], fill=GOLD, width=c.lw(4))
    elif rank == 11:
        x, y = cx - 0.3 * fw, head_y + 1.3 * r
        d.line([s(x), s(bottom - 4), s(x - 0.02 * fw), s(y)], fill=(60, 130, 60, 255), width=c.lw(3))
        for k in range(5):
            a = math.radians(k * 72)
            px, py = x - 0.02 * fw + 5 * math.cos(a), y + 5 * math.sin(a)
            d.ellipse([s(px - 4), s(py - 4), s(px + 4), s(py + 4)], fill=(236, 70, 110, 255))
        d.ellipse([s(x - 0.02 * fw - 3), s(y - 3), s(x - 0.02 * fw + 3), s(y + 3)], fill=GOLD)
    else:
        x = cx + 0.32 * fw
        d.line([s(x), s(bottom - 4), s(x), s(head_y - 0.9 * r)], fill=(130, 84, 40, 255), width=c.lw(3))
        d.polygon([(s(x), s(head_y - 1.5 * r)), (s(x - 6), s(head_y - 0.9 * r)), (s(x + 6), s(head_y - 0.9 * r))], fill=(190, 196, 210, 255))


def _headwear(d, c, rank, cx, head_y, r, robe):
    s = c.s
    top = head_y - r
    if rank == 12:  # crown
        pts = [(cx - 1.0 * r, top + 0.25 * r)]
        for i in range(5):
            x = cx - r + i * 0.5 * r
            pts += [(x, top - 0.75 * r if i % 2 == 0 else top - 0.35 * r)]
        pts += [(cx + 1.0 * r, top + 0.25 * r)]
        d.polygon([(s(x), s(y)) for x, y in pts], fill=GOLD)
        for i in range(0, 5, 2):
            x = cx - r + i * 0.5 * r
            d.ellipse([s(x) - s(3), s(top - 0.75 * r) - s(3), s(x) + s(3), s(top - 0.75 * r) + s(3)], fill=RED)
    elif rank == 11:  # tiara with a jewel
        d.chord([s(cx - 0.9 * r), s(top - 0.5 * r), s(cx + 0.9 * r), s(top + 0.7 * r)], 180, 360, fill=GOLD)
        d.ellipse([s(cx - 0.2 * r), s(top - 0.35 * r), s(cx + 0.2 * r), s(top + 0.05 * r)], fill=(60, 140, 220, 255))
    else:  # the jack's cap with a feather
        d.chord([s(cx - 1.1 * r), s(top - 0.4 * r), s(cx + 1.1 * r), s(top + 0.9 * r)], 180, 360, fill=robe)
        d.rectangle([s(cx - 1.15 * r), s(top + 0.15 * r), s(cx + 1.15 * r), s(top + 0.3 * r)], fill=GOLD)
        d.line([s(cx + 0.5 * r), s(top), s(cx + 1.3 * r), s(top - 0.9 * r)], fill=GOLD, width=c.lw(4))


def _big_headgear(c, rank, suit, cx, bottom, width):
    """A crown, a tiara or a feathered cap sitting on the big suit of a court card."""
    s = c.s
    layer = c.layer()
    d = ImageDraw.Draw(layer)
    half = width / 2
    if rank == 12:
        top = bottom - 0.55 * width
        pts = [(cx - half, bottom)]
        for i in range(5):
            x = cx - half + i * half / 2
            pts.append((x, top if i % 2 == 0 else top + 0.22 * width))
        pts.append((cx + half, bottom))
        d.polygon([(s(x), s(y)) for x, y in pts], fill=GOLD)
        d.rectangle([s(cx - half), s(bottom - 0.14 * width), s(cx + half), s(bottom)], fill=(190, 140, 30, 255))
        for i in range(0, 5, 2):
            x = cx - half + i * half / 2
            d.ellipse([s(x - 6), s(top - 6), s(x + 6), s(top + 6)], fill=(250, 226, 120, 255))
        for k in (-0.5, 0, 0.5):
            x = cx + k * half
            d.ellipse([s(x - 5), s(bottom - 0.1 * width), s(x + 5), s(bottom - 0.1 * width + 10)], fill=RED if suit < 2 else (40, 90, 200, 255))
    elif rank == 11:
        top = bottom - 0.36 * width
        d.chord([s(cx - half * 0.9), s(top), s(cx + half * 0.9), s(bottom + 0.36 * width)], 180, 360, fill=GOLD)
        for k in (-0.55, 0, 0.55):
            x = cx + k * half
            peak = top - (0.16 if k == 0 else 0.06) * width
            d.polygon([(s(x - 10), s(top + 0.12 * width)), (s(x), s(peak)), (s(x + 10), s(top + 0.12 * width))], fill=GOLD)
        d.ellipse([s(cx - 9), s(top + 0.06 * width), s(cx + 9), s(top + 0.06 * width + 18)], fill=(60, 150, 230, 255))
    else:
        top = bottom - 0.42 * width
        d.chord([s(cx - half * 0.85), s(top), s(cx + half * 0.85), s(bottom + 0.42 * width)], 180, 360, fill=(60, 90, 180, 255) if suit >= 2 else RED)
        d.rectangle([s(cx - half * 0.9), s(bottom - 0.1 * width), s(cx + half * 0.9), s(bottom)], fill=GOLD)
        d.line([s(cx + 0.3 * half), s(top + 0.2 * width), s(cx + 1.1 * half), s(top - 0.2 * width)], fill=(110, 170, 235, 255), width=c.lw(7))
    c.image = dk.drop_shadow(c.image, layer.getchannel("A"), offset=(0, s(2)), blur=s(2), opacity=70)
    c.paste(layer)


def _classic_court(c, rank, suit):
    s = c.s
    frame = (0.23 * c.width, 0.12 * c.height, 0.77 * c.width, 0.88 * c.height)
    x0, y0, x1, y1 = frame
    d = c.draw()
    d.rectangle([s(x0), s(y0), s(x1), s(y1)], fill=(253, 244, 214, 255))
    half = _court_half(c, rank, suit, frame)
    clip = Image.new("L", c.image.size, 0)
    ImageDraw.Draw(clip).rectangle([s(x0), s(y0), s(x1), s((y0 + y1) / 2)], fill=255)
    top = Image.new("RGBA", c.image.size, (0, 0, 0, 0))
    top.paste(half, (0, 0), clip)
    both = Image.alpha_composite(top, top.rotate(180))
    c.image = Image.alpha_composite(c.image, both)
    d = c.draw()
    d.line([s(x0), s((y0 + y1) / 2), s(x1), s((y0 + y1) / 2)], fill=suit_colour(suit), width=c.lw(2))
    d.rectangle([s(x0), s(y0), s(x1), s(y1)], outline=suit_colour(suit), width=c.lw(2))
    d.rectangle([s(x0 + 4), s(y0 + 4), s(x1 - 4), s(y1 - 4)], outline=GOLD, width=c.lw(1.5))


def face(style, rank, suit):
    c = dk.Canvas(CARD_W, CARD_H)
    mask = _blank_card(c)
    if style == "big":
        cx, cy, h = 0.57 * c.width, 0.6 * c.height, 0.46 * c.height
        if rank >= 10:  # courts wear their headgear on the symbol
            cy, h = 0.65 * c.height, 0.4 * c.height
        d = c.draw()
        draw_suit(d, suit, c.s(cx), c.s(cy), c.s(h), suit_colour(suit))
        # a soft sheen on the big symbol keeps it from looking flat
        sheen = dk.shape_mask(
            c.image.size,
            lambda m: draw_suit(m, suit, c.s(cx), c.s(cy), c.s(h), 255),
        )
        c.image = dk.gloss(c.image, sheen, strength=60, height=0.62)
        if rank >= 10:
            _big_headgear(c, rank, suit, cx, cy - h / 2 - 2, 0.5 * c.width)
    elif rank >= 10:
        _classic_court(c, rank, suit)
    else:
        _classic_pips(c, rank, suit)
    c.image = Image.alpha_composite(c.image, _corner_layer(c, rank, suit, style == "big"))
    # keep everything inside the rounded card
    alpha = c.image.getchannel("A")
    c.image.putalpha(Image.composite(alpha, Image.new("L", alpha.size, 0), mask))
    return c.result()


# --- backs and highlight --------------------------------------------------------


def _back_base(c):
    mask = _blank_card(c)
    inset = 0.06 * c.width
    inner = _card_mask(c, inset)
    return mask, inner, inset


def back_classic():
    c = dk.Canvas(CARD_W, CARD_H)
    _, inner, inset = _back_base(c)
    field = dk.radial_gradient(c.image.size, (52, 100, 196, 255), (22, 50, 128, 255), radius=0.9)
    lattice = Image.new("RGBA", c.image.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(lattice)
    step = c.s(13)
    w, h = c.image.size
    for k in range(-h, w + h, step):
        d.line([(k, 0), (k + h, h)], fill=(150, 190, 245, 150), width=c.lw(1.6))
        d.line([(k, h), (k + h, 0)], fill=(150, 190, 245, 150), width=c.lw(1.6))
    for x in range(0, w + step, step):
        for y in range(0, h + step, step):
            d.ellipse([x - c.s(2), y - c.s(2), x + c.s(2), y + c.s(2)], fill=(210, 228, 255, 200))
    field = Image.alpha_composite(field, lattice)
    c.image = dk.fill_mask(c.image, inner, field)
    d = c.draw()
    r = CORNER_RADIUS * c.width - inset
    d.rounded_rectangle(
        c.box(inset, inset, c.width - inset, c.height - inset), radius=c.s(r), outline=(18, 40, 110, 255), width=c.lw(2.5)
    )
    i2 = inset + 6
    d.rounded_rectangle(
        c.box(i2, i2, c.width - i2, c.height - i2), radius=c.s(max(2, r - 6)), outline=(235, 242, 255, 230), width=c.lw(1.5)
    )
    return c.result()


def back_royal():
    c = dk.Canvas(CARD_W, CARD_H)
    _, inner, inset = _back_base(c)
    field = dk.radial_gradient(c.image.size, (168, 22, 44, 255), (92, 6, 22, 255), radius=0.85)
    dots = Image.new("RGBA", c.image.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(dots)
    step = c.s(16)
    w, h = c.image.size
    for row, y in enumerate(range(0, h + step, step)):
        for x in range(0, w + step, step):
            ox = step / 2 if row % 2 else 0
            r = c.s(1.6)
            d.polygon([(x + ox, y - 2 * r), (x + ox + r, y), (x + ox, y + 2 * r), (x + ox - r, y)], fill=(230, 186, 80, 120))
    field = Image.alpha_composite(field, dots)
    c.image = dk.fill_mask(c.image, inner, field)
    d = c.draw()
    s = c.s
    r = CORNER_RADIUS * c.width - inset
    d.rounded_rectangle(c.box(inset, inset, c.width - inset, c.height - inset), radius=s(r), outline=GOLD, width=c.lw(3))
    i2 = inset + 7
    d.rounded_rectangle(c.box(i2, i2, c.width - i2, c.height - i2), radius=s(max(2, r - 6)), outline=GOLD, width=c.lw(1.2))
    # corner ornaments
    for fx, fy in ((0, 0), (1, 0), (0, 1), (1, 1)):
        x = i2 + 14 if fx == 0 else c.width - i2 - 14
        y = i2 + 14 if fy == 0 else c.height - i2 - 14
        d.polygon(dk.star_points(s(x), s(y), s(10), s(3.5), 4, rotation=45 if fx == fy else -45), fill=GOLD)
    # central medallion
    cx, cy = c.width / 2, c.height / 2
    medal = c.layer()
    m = ImageDraw.Draw(medal)
    m.ellipse([s(cx - 58), s(cy - 58), s(cx + 58), s(cy + 58)], outline=GOLD, width=c.lw(3))
    m.ellipse([s(cx - 50), s(cy - 50), s(cx + 50), s(cy + 50)], fill=(118, 8, 28, 255), outline=GOLD, width=c.lw(1.5))
    m.polygon(dk.star_points(s(cx), s(cy), s(46), s(18), 8), fill=GOLD)
    m.polygon(dk.star_points(s(cx), s(cy), s(30), s(14), 8, rotation=-67.5), fill=(250, 214, 120, 255))
    m.ellipse([s(cx - 10), s(cy - 10), s(cx + 10), s(cy + 10)], fill=(140, 12, 34, 255), outline=GOLD, width=c.lw(2))
    for k in range(12):
        a = math.radians(k * 30)
        px, py = cx + 54 * math.cos(a), cy + 54 * math.sin(a)
        m.ellipse([s(px - 3), s(py - 3), s(px + 3), s(py + 3)], fill=GOLD)
    c.paste(medal)
    c.image = dk.gloss(c.image, inner, strength=40, height=0.45)
    return c.result()


def hilight():
    c = dk.Canvas(CARD_W, CARD_H)
    r = CORNER_RADIUS * c.width
    ring = dk.shape_mask(
        c.image.size,
        lambda d: d.rounded_rectangle(
            c.box(3, 3, c.width - 3, c.height - 3), radius=c.s(r), outline=255, width=c.lw(5)
        ),
    )
    c.image = dk.glow(c.image, ring, (255, 214, 80), c.s(7), strength=2.2)
    line = ring.filter(ImageFilter.GaussianBlur(c.s(1)))
    layer = Image.new("RGBA", c.image.size, (255, 246, 190, 0))
    layer.putalpha(line)
    c.paste(layer)
    return c.result()


def jobs():
    """(frame name, generator, args) for every card picture."""
    out = []
    for style in ("big", "classic"):
        for rank in range(13):
            for suit in range(4):
                out.append((frame_name(style, rank, suit), face, (style, rank, suit)))
    out.append(("card-back-0.png", back_classic, ()))
    out.append(("card-back-1.png", back_royal, ()))
    out.append(("card-hilight.png", hilight, ()))
    return out
