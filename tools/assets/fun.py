"""Emoji faces, the items thrown between avatars and their splats."""

import math
import random

from PIL import Image, ImageDraw

import drawkit as dk

EMOJI = dk.pt(32)
ITEM = dk.pt(28)
SPLAT = dk.pt(44)

INK = (70, 40, 10, 255)


def _face_base(c):
    n = c.width
    disc = dk.shape_mask(c.image.size, lambda d: d.ellipse(c.box(5, 4, n - 5, n - 6), fill=255))
    c.image = dk.drop_shadow(c.image, disc, offset=(0, c.s(3)), blur=c.s(3), opacity=110)
    c.image = dk.fill_mask(
        c.image, disc, dk.radial_gradient(c.image.size, (255, 236, 110, 255), (246, 164, 24, 255), centre=(0.45, 0.35), radius=0.85)
    )
    c.draw().ellipse(c.box(5, 4, n - 5, n - 6), outline=(206, 120, 10, 255), width=c.lw(3))
    return disc


def _sunglasses(d, c, n):
    s = c.s
    for ex in (-0.19, 0.19):
        x = n / 2 + ex * n
        d.rounded_rectangle([s(x - 0.17 * n), s(0.33 * n), s(x + 0.17 * n), s(0.5 * n)], radius=s(0.07 * n), fill=(24, 24, 40, 255))
        d.line([s(x - 0.1 * n), s(0.37 * n), s(x - 0.02 * n), s(0.37 * n)], fill=(140, 160, 220, 255), width=c.lw(3))
    d.line([s(0.16 * n), s(0.36 * n), s(0.84 * n), s(0.36 * n)], fill=(24, 24, 40, 255), width=c.lw(4))


def emoji(kind):
    c = dk.Canvas(EMOJI, EMOJI)
    disc = _face_base(c)
    n = c.width
    s = c.s
    d = c.draw()
    if kind == "cool-1":
        _sunglasses(d, c, n)
        d.arc([s(0.34 * n), s(0.5 * n), s(0.74 * n), s(0.76 * n)], 15, 150, fill=INK, width=c.lw(4))
    elif kind == "cool-2":
        _sunglasses(d, c, n)
        d.chord([s(0.28 * n), s(0.52 * n), s(0.72 * n), s(0.82 * n)], 0, 180, fill=(130, 30, 30, 255))
        d.chord([s(0.32 * n), s(0.52 * n), s(0.68 * n), s(0.68 * n)], 0, 180, fill=(255, 255, 255, 255))
    elif kind == "happy-1":
        for ex in (0.33, 0.67):
            d.arc([s((ex - 0.1) * n), s(0.32 * n), s((ex + 0.1) * n), s(0.5 * n)], 200, 340, fill=INK, width=c.lw(5))
        d.chord([s(0.24 * n), s(0.46 * n), s(0.76 * n), s(0.84 * n)], 0, 180, fill=(130, 30, 30, 255))
        d.chord([s(0.34 * n), s(0.68 * n), s(0.66 * n), s(0.86 * n)], 180, 360, fill=(240, 100, 110, 255))
        for ex in (0.2, 0.8):
            d.ellipse([s((ex - 0.07) * n), s(0.52 * n), s((ex + 0.07) * n), s(0.6 * n)], fill=(250, 110, 90, 150))
    else:  # sad
        for ex, tilt in ((0.34, -1), (0.66, 1)):
            d.ellipse([s((ex - 0.05) * n), s(0.38 * n), s((ex + 0.05) * n), s(0.5 * n)], fill=INK)
            d.line([s((ex - 0.1) * n), s((0.3 - 0.04 * tilt) * n), s((ex + 0.1) * n), s((0.3 + 0.04 * tilt) * n)], fill=INK, width=c.lw(4))
        d.arc([s(0.32 * n), s(0.62 * n), s(0.68 * n), s(0.86 * n)], 200, 340, fill=INK, width=c.lw(4))
        tx, ty = 0.3 * n, 0.56 * n
        d.polygon([(s(tx), s(ty - 0.1 * n)), (s(tx - 0.06 * n), s(ty)), (s(tx + 0.06 * n), s(ty))], fill=(90, 170, 250, 255))
        d.ellipse([s(tx - 0.06 * n), s(ty - 0.04 * n), s(tx + 0.06 * n), s(ty + 0.08 * n)], fill=(90, 170, 250, 255))
    c.image = dk.gloss(c.image, disc, strength=70, height=0.4)
    return c.result()


def tomato():
    c = dk.Canvas(ITEM, ITEM)
    n, s = c.width, c.s
    body = dk.shape_mask(c.image.size, lambda d: d.ellipse(c.box(8, 16, n - 8, n - 8), fill=255))
    c.image = dk.drop_shadow(c.image, body, offset=(0, s(3)), blur=s(3), opacity=100)
    c.image = dk.fill_mask(c.image, body, dk.radial_gradient(c.image.size, (255, 96, 70, 255), (176, 16, 16, 255), centre=(0.4, 0.45), radius=0.7))
    d = c.draw()
    d.polygon(dk.star_points(s(n / 2), s(20), s(22), s(8), 5), fill=(60, 150, 50, 255))
    d.line([s(n / 2), s(20), s(n / 2 + 4), s(6)], fill=(70, 120, 40, 255), width=c.lw(5))
    d.ellipse([s(0.28 * n), s(0.36 * n), s(0.4 * n), s(0.5 * n)], fill=(255, 220, 210, 170))
    return c.result()


def egg():
    c = dk.Canvas(ITEM, ITEM)
    n, s = c.width, c.s
    pts = []
    for i in range(120):
        t = 2 * math.pi * i / 120
        y = -math.cos(t)
        x = math.sin(t) * (0.78 + 0.12 * y)  # narrower at the top
        pts.append((s(n / 2 + x * 0.36 * n), s(n * 0.52 + y * 0.42 * n)))
    body = dk.shape_mask(c.image.size, lambda d: d.polygon(pts, fill=255))
    c.image = dk.drop_shadow(c.image, body, offset=(0, s(3)), blur=s(3), opacity=100)
    c.image = dk.fill_mask(c.image, body, dk.radial_gradient(c.image.size, (255, 252, 240, 255), (216, 196, 160, 255), centre=(0.4, 0.35), radius=0.75))
    c.draw().ellipse([s(0.36 * n), s(0.24 * n), s(0.46 * n), s(0.4 * n)], fill=(255, 255, 255, 200))
    return c.result()


def boom():
    """A firecracker with a lit fuse."""
    c = dk.Canvas(ITEM, ITEM)
    n, s = c.width, c.s
    layer = c.layer()
    d = ImageDraw.Draw(layer)
    d.rounded_rectangle([s(0.32 * n), s(0.34 * n), s(0.68 * n), s(0.92 * n)], radius=s(6), fill=(212, 30, 30, 255))
    for y in (0.44, 0.8):
        d.rectangle([s(0.32 * n), s(y * n), s(0.68 * n), s((y + 0.06) * n)], fill=(250, 200, 60, 255))
    d.rectangle([s(0.36 * n), s(0.36 * n), s(0.42 * n), s(0.9 * n)], fill=(255, 120, 110, 160))
    d.line([s(0.5 * n), s(0.34 * n), s(0.56 * n), s(0.2 * n), s(0.66 * n), s(0.16 * n)], fill=(90, 70, 50, 255), width=c.lw(4), joint="curve")
    d.polygon(dk.star_points(s(0.7 * n), s(0.14 * n), s(0.14 * n), s(0.05 * n), 8), fill=(255, 230, 90, 255))
    d.polygon(dk.star_points(s(0.7 * n), s(0.14 * n), s(0.07 * n), s(0.03 * n), 8, rotation=-67), fill=(255, 255, 230, 255))
    mask = layer.getchannel("A")
    c.image = dk.drop_shadow(c.image, mask, offset=(0, s(3)), blur=s(3), opacity=100)
    c.image = dk.glow(c.image, dk.shape_mask(c.image.size, lambda m: m.ellipse([s(0.6 * n), s(0.04 * n), s(0.8 * n), s(0.24 * n)], fill=255)), (255, 210, 80), s(6))
    c.paste(layer)
    return c.result()


def dung():
    c = dk.Canvas(ITEM, ITEM)
    n, s = c.width, c.s
    layer = c.layer()
    d = ImageDraw.Draw(layer)
    tiers = [(0.14, 0.64, 0.86, 0.92), (0.22, 0.44, 0.78, 0.7), (0.32, 0.26, 0.68, 0.5)]
    for i, (x0, y0, x1, y1) in enumerate(tiers):
        d.ellipse([s(x0 * n), s(y0 * n), s(x1 * n), s(y1 * n)], fill=dk.mix((150, 92, 46, 255), (110, 62, 26, 255), i / 2))
    d.polygon([(s(0.42 * n), s(0.32 * n)), (s(0.56 * n), s(0.1 * n)), (s(0.62 * n), s(0.34 * n))], fill=(110, 62, 26, 255))
    for ex in (0.4, 0.6):
        d.ellipse([s((ex - 0.06) * n), s(0.5 * n), s((ex + 0.06) * n), s(0.62 * n)], fill=(255, 255, 255, 255))
        d.ellipse([s((ex - 0.03) * n), s(0.53 * n), s((ex + 0.03) * n), s(0.6 * n)], fill=(30, 20, 10, 255))
    d.arc([s(0.4 * n), s(0.64 * n), s(0.6 * n), s(0.8 * n)], 20, 160, fill=(60, 30, 10, 255), width=c.lw(3))
    mask = layer.getchannel("A")
    c.image = dk.drop_shadow(c.image, mask, offset=(0, s(3)), blur=s(3), opacity=100)
    c.paste(layer)
    c.image = dk.gloss(c.image, mask, strength=50, height=0.5)
    return c.result()


def _splat_mask(c, seed, arms, spread):
    """A splash: a round blob with arms and loose droplets."""
    rng = random.Random(seed)
    n, s = c.width, c.s
    mask = Image.new("L", c.image.size, 0)
    d = ImageDraw.Draw(mask)
    cx = cy = n / 2
    r = 0.24 * n
    d.ellipse([s(cx - r), s(cy - r), s(cx + r), s(cy + r)], fill=255)
    for i in range(arms):
        a = 2 * math.pi * (i + rng.random() * 0.6) / arms
        length = r + rng.uniform(0.08, spread) * n
        width = rng.uniform(0.05, 0.1) * n
        ex, ey = cx + math.cos(a) * length, cy + math.sin(a) * length
        d.line([s(cx), s(cy), s(ex), s(ey)], fill=255, width=c.lw(width))
        d.ellipse([s(ex - width * 0.8), s(ey - width * 0.8), s(ex + width * 0.8), s(ey + width * 0.8)], fill=255)
    for _ in range(arms + 4):
        a = rng.uniform(0, 2 * math.pi)
        dist = rng.uniform(r + 0.12 * n, 0.46 * n)
        dr = rng.uniform(0.015, 0.035) * n
        x, y = cx + math.cos(a) * dist, cy + math.sin(a) * dist
        d.ellipse([s(x - dr), s(y - dr), s(x + dr), s(y + dr)], fill=255)
    return mask


def splat(kind):
    c = dk.Canvas(SPLAT, SPLAT)
    n, s = c.width, c.s
    if kind == "boom":
        burst = dk.shape_mask(c.image.size, lambda d: d.polygon(dk.star_points(s(n / 2), s(n / 2), s(0.48 * n), s(0.22 * n), 12), fill=255))
        c.image = dk.glow(c.image, burst, (255, 200, 60), s(8))
        c.image = dk.fill_mask(c.image, burst, dk.radial_gradient(c.image.size, (255, 250, 200, 255), (240, 80, 20, 255), radius=0.6))
        inner = dk.shape_mask(c.image.size, lambda d: d.polygon(dk.star_points(s(n / 2), s(n / 2), s(0.3 * n), s(0.14 * n), 12, rotation=-75), fill=255))
        c.image = dk.fill_mask(c.image, inner, (255, 236, 120, 255))
        # A red core to the burst instead of a word, so that it reads the same in every language.
        core = dk.shape_mask(c.image.size, lambda d: d.polygon(dk.star_points(s(n / 2), s(n / 2), s(0.17 * n), s(0.08 * n), 12), fill=255))
        c.image = dk.fill_mask(c.image, core, (220, 50, 20, 255))
        return c.result()
    colours = {
        "tomato": ((232, 40, 30, 235), (150, 10, 10, 235)),
        "egg": ((255, 250, 236, 235), (224, 214, 190, 235)),
        "shit": ((140, 84, 40, 240), (90, 50, 20, 240)),
    }
    light, dark = colours[kind]
    mask = _splat_mask(c, seed=len(kind) * 7 + 3, arms=9 if kind != "egg" else 6, spread=0.2 if kind != "egg" else 0.1)
    c.image = dk.fill_mask(c.image, mask, dk.radial_gradient(c.image.size, light, dark, radius=0.7))
    d = c.draw()
    if kind == "egg":
        r = 0.13 * n
        d.ellipse([s(n / 2 - r), s(n / 2 - r), s(n / 2 + r), s(n / 2 + r)], fill=(255, 190, 30, 255))
        d.ellipse([s(n / 2 - r * 0.4), s(n / 2 - r * 0.6), s(n / 2), s(n / 2 - r * 0.1)], fill=(255, 240, 160, 255))
    elif kind == "tomato":
        rng = random.Random(5)
        for _ in range(9):
            a, dist = rng.uniform(0, 2 * math.pi), rng.uniform(0, 0.2 * n)
            x, y = n / 2 + math.cos(a) * dist, n / 2 + math.sin(a) * dist
            d.ellipse([s(x - 3), s(y - 2), s(x + 3), s(y + 2)], fill=(255, 220, 120, 255))
    c.image = dk.gloss(c.image, mask, strength=50, height=0.45)
    return c.result()


def jobs():
    out = [(f"{kind}.png", emoji, (kind,)) for kind in ("cool-1", "cool-2", "happy-1", "sad-1")]
    out += [("tomato.png", tomato, ()), ("egg.png", egg, ()), ("boom.png", boom, ()), ("shit.png", dung, ())]
    out += [(f"{kind}_smash.png", splat, (kind,)) for kind in ("tomato", "egg", "boom", "shit")]
    return out
