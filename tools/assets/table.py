"""Table pictures: felt backgrounds, stock counter backs, the capture banner,
the capture hint arrow and the light band swept across badges and the logo."""

import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import drawkit as dk

# 2:1 covers every common window shape at 320 design points high, 4 pixels a point.
BACKGROUND_SIZE = (dk.pt(640), dk.pt(320))
FELTS = [
    ("background-0.jpg", (40, 128, 66), (10, 52, 26)),  # green
    ("background-1.jpg", (34, 92, 150), (10, 32, 66)),  # blue
    ("background-2.jpg", (150, 38, 44), (58, 10, 16)),  # red
]


def _noise(rng, size):
    """Uniform grey noise from a seeded generator, so every build draws the same."""
    return Image.frombytes("L", size, rng.randbytes(size[0] * size[1]))


def _fibres(size, seed):
    """A fine, slightly streaky grain like brushed felt."""
    w, h = size
    rng = random.Random(seed)
    fine = _noise(rng, (w, h)).filter(ImageFilter.GaussianBlur(0.6))
    fine = fine.point(lambda v: max(0, min(255, 128 + (v - 128) * 3)))
    coarse = _noise(rng, (w // 40, h // 40)).resize((w, h), Image.BICUBIC)
    streaks = Image.new("L", (w, h), 128)
    d = ImageDraw.Draw(streaks)
    for _ in range(1800):
        x, y = rng.randrange(w), rng.randrange(h)
        length = rng.randrange(8, 28)
        shade = 128 + rng.choice((-1, 1)) * rng.randrange(10, 26)
        d.line([(x, y), (x + length, y + rng.randrange(-3, 4))], fill=shade, width=1)
    streaks = streaks.filter(ImageFilter.GaussianBlur(0.8))
    return Image.blend(Image.blend(fine, coarse, 0.3), streaks, 0.4)


def felt(name, centre, edge):
    w, h = BACKGROUND_SIZE
    # seed from the name so every run draws the same felt
    base = dk.radial_gradient((w, h), centre + (255,), edge + (255,), centre=(0.5, 0.45), radius=1.0, power=1.6)
    grain = _fibres((w, h), seed=sum(map(ord, name)))
    # overlay: lift or darken each pixel a little around its own colour
    lighten = Image.merge("RGBA", [grain.point(lambda v: 255)] * 3 + [grain.point(lambda v: max(0, v - 128) // 2)])
    darken = Image.merge("RGBA", [grain.point(lambda v: 0)] * 3 + [grain.point(lambda v: max(0, 128 - v) // 2)])
    image = Image.alpha_composite(Image.alpha_composite(base, lighten), darken)
    # a soft pool of light over the middle of the table
    spot = dk.radial_gradient((w, h), (255, 255, 240, 40), (255, 255, 240, 0), centre=(0.5, 0.42), radius=0.55)
    image = Image.alpha_composite(image, spot)
    return image.convert("RGB")


def table_top():
    """The oval card table shown over the background (the show-table setting)."""
    w, h = dk.pt(420), dk.pt(240)
    c = dk.Canvas(w, h)
    s = c.s
    rim, felt_inset = 44, 70
    outer = dk.shape_mask(c.image.size, lambda d: d.rounded_rectangle(c.box(16, 12, w - 16, h - 24), radius=s((h - 36) / 2), fill=255))
    c.image = dk.drop_shadow(c.image, outer, offset=(0, s(14)), blur=s(14), opacity=150)
    wood = dk.vertical_gradient(c.image.size, (150, 92, 50, 255), (82, 44, 20, 255))
    c.image = dk.fill_mask(c.image, outer, wood)
    c.image = dk.gloss(c.image, outer, strength=60, height=0.35)
    d = c.draw()
    d.rounded_rectangle(c.box(16, 12, w - 16, h - 24), radius=s((h - 36) / 2), outline=(56, 28, 10, 255), width=c.lw(4))
    d.rounded_rectangle(c.box(16 + rim - 10, 12 + rim - 10, w - 16 - rim + 10, h - 24 - rim + 10),
                        radius=s((h - 36) / 2 - rim + 10), outline=(222, 176, 70, 255), width=c.lw(5))
    box = (16 + felt_inset - 20, 12 + felt_inset - 20, w - 16 - felt_inset + 20, h - 24 - felt_inset + 20)
    inner = dk.shape_mask(c.image.size, lambda m: m.rounded_rectangle(c.box(*box), radius=s((box[3] - box[1]) / 2), fill=255))
    cloth = dk.radial_gradient(c.image.size, (46, 140, 74, 255), (18, 78, 40, 255), centre=(0.5, 0.45), radius=0.8, power=1.4)
    grain = _fibres(c.image.size, seed=11).point(lambda v: max(0, v - 128) // 3)
    sheen = Image.new("RGBA", c.image.size, (255, 255, 255, 0))
    sheen.putalpha(grain)
    c.image = dk.fill_mask(c.image, inner, Image.alpha_composite(cloth, sheen))
    # the felt sinks a little under the rim
    edge = ImageChops.subtract(inner, inner.filter(ImageFilter.GaussianBlur(s(10))))
    shade = Image.new("RGBA", c.image.size, (0, 0, 0, 0))
    shade.putalpha(edge.point(lambda v: min(255, v * 2)))
    c.paste(shade)
    c.draw().rounded_rectangle(c.box(box[0] + 18, box[1] + 18, box[2] - 18, box[3] - 18),
                               radius=s((box[3] - box[1]) / 2 - 18), outline=(230, 220, 160, 70), width=c.lw(3))
    return c.result()


def number_bg(style):
    size = dk.pt(22)
    c = dk.Canvas(size, size)
    inner, ring = ((28, 66, 150, 255), (214, 226, 255, 255)) if style == "classic" else ((132, 14, 34, 255), (236, 194, 84, 255))
    m = 3
    mask = dk.shape_mask(c.image.size, lambda d: d.ellipse(c.box(m, m + 1, size - m, size - m + 1), fill=255))
    c.image = dk.drop_shadow(c.image, mask, offset=(0, c.s(2)), blur=c.s(2), opacity=140)
    body = dk.shape_mask(c.image.size, lambda d: d.ellipse(c.box(m, m, size - m, size - m), fill=255))
    c.image = dk.fill_mask(c.image, body, dk.radial_gradient(c.image.size, dk.mix(inner, (255, 255, 255, 255), 0.25), inner, centre=(0.5, 0.3), radius=0.8))
    c.draw().ellipse(c.box(m, m, size - m, size - m), outline=ring, width=c.lw(5))
    c.image = dk.gloss(c.image, body, strength=70, height=0.5)
    return c.result()


def an_chot():
    """The plain ribbon of the banner announcing the capture of a final discard."""
    w, h = dk.pt(210), dk.pt(44)
    c = dk.Canvas(w, h)
    s = c.s
    notch = 22
    ribbon = [(0, 10), (notch, h / 2), (0, h - 10), (w, h - 10), (w - notch, h / 2), (w, 10)]
    tail = dk.shape_mask(c.image.size, lambda d: d.polygon([(s(x), s(y)) for x, y in ribbon], fill=255))
    c.image = dk.drop_shadow(c.image, tail, offset=(0, s(4)), blur=s(5), opacity=120)
    c.image = dk.fill_mask(c.image, tail, (120, 14, 24, 255))
    plate = dk.shape_mask(c.image.size, lambda d: d.rounded_rectangle(c.box(40, 4, w - 40, h - 4), radius=s(18), fill=255))
    c.image = dk.drop_shadow(c.image, plate, offset=(0, s(3)), blur=s(4), opacity=120)
    c.image = dk.fill_mask(c.image, plate, dk.vertical_gradient(c.image.size, (236, 54, 48, 255), (150, 16, 26, 255)))
    d = c.draw()
    d.rounded_rectangle(c.box(40, 4, w - 40, h - 4), radius=s(18), outline=(250, 210, 96, 255), width=c.lw(4))
    d.rounded_rectangle(c.box(48, 12, w - 48, h - 12), radius=s(12), outline=(250, 210, 96, 140), width=c.lw(1.5))
    # No words: the game draws them over the ribbon in the player's language.
    c.image = dk.gloss(c.image, plate, strength=70, height=0.45)
    return c.result()


def indicator_arrow():
    """A plump downward arrow pointing at the capture button."""
    w, h = dk.pt(18), dk.pt(22)
    c = dk.Canvas(w, h)
    s = c.s
    pts = [(0.32 * w, 6), (0.68 * w, 6), (0.68 * w, 0.5 * h), (0.94 * w, 0.5 * h), (0.5 * w, h - 6), (0.06 * w, 0.5 * h), (0.32 * w, 0.5 * h)]
    mask = dk.shape_mask(c.image.size, lambda d: d.polygon([(s(x), s(y)) for x, y in pts], fill=255))
    mask = mask.filter(ImageFilter.GaussianBlur(s(1.2))).point(lambda v: 255 if v > 110 else v * 2)
    c.image = dk.glow(c.image, mask, (255, 240, 140), s(4), strength=1.4)
    c.image = dk.fill_mask(c.image, mask, dk.vertical_gradient(c.image.size, (255, 236, 96, 255), (248, 150, 20, 255)))
    edge = mask.filter(ImageFilter.FIND_EDGES).filter(ImageFilter.MaxFilter(5))
    c.image = dk.fill_mask(c.image, edge, (150, 70, 0, 230))
    c.image = dk.gloss(c.image, mask, strength=80, height=0.5)
    return c.result()


def light():
    """A narrow band of soft white light, brightest along its middle."""
    w, h = dk.pt(10), dk.pt(40)
    band = Image.new("L", (w, 1))
    for x in range(w):
        t = abs(x - (w - 1) / 2) / ((w - 1) / 2)
        band.putpixel((x, 0), int(255 * max(0.0, 1 - t * t) ** 2))
    band = band.resize((w, h))
    fade = Image.new("L", (1, h))
    for y in range(h):
        t = abs(y - (h - 1) / 2) / ((h - 1) / 2)
        fade.putpixel((0, y), int(255 * (1 - t**6)))
    alpha = ImageChops.multiply(band, fade.resize((w, h)))
    image = Image.new("RGBA", (w, h), (255, 255, 255, 0))
    image.putalpha(alpha)
    return image


def jobs():
    out = [(name, felt, (name, centre, edge)) for name, centre, edge in FELTS]
    out += [
        ("number-bg-classic.png", number_bg, ("classic",)),
        ("number-bg-royal.png", number_bg, ("royal",)),
        ("AnChot.png", an_chot, ()),
        ("indicator-arrow.png", indicator_arrow, ()),
        ("light.png", light, ()),
        ("table.png", table_top, ()),
    ]
    return out
