"""Icons and decorations of the lobby: button icons, the rings of the bet indicator, the
turning light of the daily reward and the waiting spinner."""

import math

from PIL import Image, ImageDraw, ImageFilter

import drawkit as dk

WHITE = (255, 255, 255, 255)


def _icon_canvas(points=24):
    n = dk.pt(points)
    return dk.Canvas(n, n), n


def _finish(c, mask_colour=None):
    # A soft dark edge keeps white icons readable on any button colour.
    alpha = c.image.getchannel("A")
    shadow = Image.new("RGBA", c.image.size, (0, 0, 0, 0))
    shadow.putalpha(alpha.filter(ImageFilter.GaussianBlur(c.s(1.2))).point(lambda v: v * 0.6))
    out = Image.alpha_composite(shadow, c.image)
    c.image = out
    return c.result()


def gift_icon():
    c, n = _icon_canvas()
    d = c.draw()
    s = c.s
    red, gold = (230, 50, 50, 255), (255, 214, 80, 255)
    d.rounded_rectangle([s(0.16 * n), s(0.42 * n), s(0.84 * n), s(0.88 * n)], radius=s(0.06 * n), fill=red)
    d.rounded_rectangle([s(0.1 * n), s(0.3 * n), s(0.9 * n), s(0.46 * n)], radius=s(0.05 * n), fill=(250, 80, 70, 255))
    d.rectangle([s(0.44 * n), s(0.3 * n), s(0.56 * n), s(0.88 * n)], fill=gold)
    for side in (-1, 1):
        cx = 0.5 + side * 0.14
        d.ellipse([s((cx - 0.13) * n), s(0.1 * n), s((cx + 0.13) * n), s(0.32 * n)], outline=gold, width=c.lw(0.07 * n))
    return _finish(c)


def settings_icon():
    c, n = _icon_canvas()
    d = c.draw()
    s = c.s
    cx = cy = 0.5 * n
    teeth = []
    for k in range(16):
        a = math.pi * 2 * k / 16
        r = 0.42 * n if k % 2 == 0 else 0.31 * n
        teeth.append((s(cx + r * math.cos(a)), s(cy + r * math.sin(a))))
    d.polygon(teeth, fill=WHITE)
    d.ellipse([s(cx - 0.3 * n), s(cy - 0.3 * n), s(cx + 0.3 * n), s(cy + 0.3 * n)], fill=WHITE)
    d.ellipse([s(cx - 0.13 * n), s(cy - 0.13 * n), s(cx + 0.13 * n), s(cy + 0.13 * n)], fill=(0, 0, 0, 0))
    return _finish(c)


def menu_icon():
    c, n = _icon_canvas()
    d = c.draw()
    s = c.s
    for y in (0.28, 0.5, 0.72):
        d.rounded_rectangle([s(0.16 * n), s((y - 0.06) * n), s(0.84 * n), s((y + 0.06) * n)], radius=s(0.06 * n), fill=WHITE)
    return _finish(c)


def video_icon():
    c, n = _icon_canvas()
    d = c.draw()
    s = c.s
    d.rounded_rectangle([s(0.08 * n), s(0.24 * n), s(0.68 * n), s(0.76 * n)], radius=s(0.08 * n), fill=WHITE)
    d.polygon([(s(0.7 * n), s(0.5 * n)), (s(0.94 * n), s(0.28 * n)), (s(0.94 * n), s(0.72 * n))], fill=WHITE)
    d.polygon([(s(0.3 * n), s(0.36 * n)), (s(0.3 * n), s(0.64 * n)), (s(0.5 * n), s(0.5 * n))], fill=(40, 140, 60, 255))
    return _finish(c)


def round_light():
    """Soft golden rays that turn behind the daily reward."""
    n = dk.pt(150)
    c = dk.Canvas(n, n)
    rays = Image.new("L", c.image.size, 0)
    d = ImageDraw.Draw(rays)
    cx = cy = c.s(n / 2)
    radius = c.s(n / 2)
    for k in range(12):
        a0 = math.pi * 2 * k / 12
        a1 = a0 + math.pi / 14
        d.polygon([(cx, cy), (cx + radius * math.cos(a0), cy + radius * math.sin(a0)),
                   (cx + radius * math.cos(a1), cy + radius * math.sin(a1))], fill=200)
    fade = dk.radial_gradient(c.image.size, (255, 255, 255, 255), (255, 255, 255, 0), radius=0.7, power=1.3)
    rays = Image.composite(rays, Image.new("L", rays.size, 0), fade.getchannel("A"))
    rays = rays.filter(ImageFilter.GaussianBlur(c.s(2)))
    light = Image.new("RGBA", c.image.size, (255, 220, 120, 0))
    light.putalpha(rays)
    c.image = light
    return c.result()


def ring(index):
    """One of three rings around the chosen bet: broken arcs of different weights."""
    n = dk.pt(40)
    c = dk.Canvas(n, n)
    d = c.draw()
    s = c.s
    colours = [(255, 226, 110, 255), (255, 180, 60, 230), (255, 246, 200, 200)]
    inset = [2, 5, 8][index]
    width = [2.4, 1.6, 1.2][index]
    gaps = [3, 4, 2][index]
    span = 360 / gaps
    for k in range(gaps):
        start = k * span + 12
        d.arc([s(inset), s(inset), s(n - inset), s(n - inset)], start, start + span - 24,
              fill=colours[index], width=c.lw(dk.pt(width)))
    return c.result()


def spinner():
    n = dk.pt(40)
    c = dk.Canvas(n, n)
    d = c.draw()
    s = c.s
    for k in range(12):
        a = math.pi * 2 * k / 12
        alpha = int(60 + 195 * k / 11)
        x, y = n / 2 + 0.34 * n * math.cos(a), n / 2 + 0.34 * n * math.sin(a)
        r = 0.07 * n
        d.ellipse([s(x - r), s(y - r), s(x + r), s(y + r)], fill=(255, 232, 150, alpha))
    return c.result()


def jobs():
    return [
        ("icon-gift.png", gift_icon, ()),
        ("icon-settings.png", settings_icon, ()),
        ("icon-menu.png", menu_icon, ()),
        ("icon-video.png", video_icon, ()),
        ("round-light.png", round_light, ()),
        ("ring-1.png", ring, (0,)),
        ("ring-2.png", ring, (1,)),
        ("ring-3.png", ring, (2,)),
        ("spinner.png", spinner, ()),
    ]
