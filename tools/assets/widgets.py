"""Buttons, panels, dialog frames, the bet slider and other lobby and table widgets."""


from PIL import Image, ImageDraw, ImageFilter

import drawkit as dk

BUTTON = (dk.pt(80), dk.pt(32))
BUTTON_COLOURS = {
    "button-green.png": ((110, 220, 90), (30, 140, 40), (16, 80, 20)),
    "button-red.png": ((250, 110, 90), (196, 30, 30), (110, 10, 10)),
    "button-blue.png": ((110, 180, 255), (30, 96, 210), (14, 44, 120)),
    "button-gray.png": ((210, 214, 222), (120, 126, 140), (64, 68, 80)),
    "yellow-button.png": ((255, 236, 110), (240, 160, 20), (150, 84, 0)),
}
GOLD = (236, 190, 72, 255)


def glossy_button(top, bottom, rim):
    """A rounded glossy button; its even edges let it stretch as a nine-slice picture."""
    w, h = BUTTON
    c = dk.Canvas(w, h)
    s = c.s
    box = (4, 3, w - 4, h - 7)
    radius = 0.3 * h
    body = dk.shape_mask(c.image.size, lambda d: d.rounded_rectangle(c.box(*box), radius=s(radius), fill=255))
    c.image = dk.drop_shadow(c.image, body, offset=(0, s(4)), blur=s(3), opacity=120)
    c.image = dk.fill_mask(c.image, body, dk.vertical_gradient(c.image.size, top + (255,), bottom + (255,)))
    c.draw().rounded_rectangle(c.box(*box), radius=s(radius), outline=rim + (255,), width=c.lw(4))
    c.image = dk.gloss(c.image, body, strength=110, height=0.48)
    return c.result()


def _round_button(c, top, bottom, rim):
    n = c.width
    disc = dk.shape_mask(c.image.size, lambda d: d.ellipse(c.box(5, 4, n - 5, n - 7), fill=255))
    c.image = dk.drop_shadow(c.image, disc, offset=(0, c.s(3)), blur=c.s(3), opacity=120)
    c.image = dk.fill_mask(c.image, disc, dk.vertical_gradient(c.image.size, top + (255,), bottom + (255,)))
    c.draw().ellipse(c.box(5, 4, n - 5, n - 7), outline=rim + (255,), width=c.lw(4))
    return disc


def sound_button(on):
    n = dk.pt(32)
    c = dk.Canvas(n, n)
    s = c.s
    disc = _round_button(c, (110, 180, 255), (30, 90, 200), (14, 44, 120)) if on else _round_button(
        c, (200, 204, 214), (110, 116, 130), (60, 64, 76)
    )
    d = c.draw()
    white = (255, 255, 255, 255)
    cx, cy = 0.42 * n, 0.48 * n
    d.rectangle([s(cx - 0.16 * n), s(cy - 0.08 * n), s(cx - 0.06 * n), s(cy + 0.08 * n)], fill=white)
    d.polygon([(s(cx - 0.07 * n), s(cy - 0.08 * n)), (s(cx + 0.08 * n), s(cy - 0.2 * n)), (s(cx + 0.08 * n), s(cy + 0.2 * n)), (s(cx - 0.07 * n), s(cy + 0.08 * n))], fill=white)
    if on:
        for r in (0.12, 0.21):
            d.arc([s(cx + 0.08 * n - r * n), s(cy - r * n), s(cx + 0.08 * n + r * n), s(cy + r * n)], -50, 50, fill=white, width=c.lw(4))
    else:
        x = cx + 0.2 * n
        d.line([s(x - 0.07 * n), s(cy - 0.07 * n), s(x + 0.07 * n), s(cy + 0.07 * n)], fill=(230, 40, 40, 255), width=c.lw(5))
        d.line([s(x - 0.07 * n), s(cy + 0.07 * n), s(x + 0.07 * n), s(cy - 0.07 * n)], fill=(230, 40, 40, 255), width=c.lw(5))
    c.image = dk.gloss(c.image, disc, strength=90, height=0.45)
    return c.result()


def progress_bar(track):
    w, h = dk.pt(200), dk.pt(12)
    c = dk.Canvas(w, h)
    s = c.s
    body = dk.shape_mask(c.image.size, lambda d: d.rounded_rectangle(c.box(2, 2, w - 2, h - 2), radius=s(h / 2 - 2), fill=255))
    if track:
        fill = dk.vertical_gradient(c.image.size, (20, 30, 40, 230), (60, 70, 84, 230))
        rim = (16, 20, 28, 255)
    else:
        fill = dk.vertical_gradient(c.image.size, (255, 232, 110, 255), (226, 140, 10, 255))
        rim = (140, 80, 0, 255)
    c.image = dk.fill_mask(c.image, body, fill)
    c.draw().rounded_rectangle(c.box(2, 2, w - 2, h - 2), radius=s(h / 2 - 2), outline=rim, width=c.lw(3))
    if not track:
        c.image = dk.gloss(c.image, body, strength=110, height=0.5)
    return c.result()


def slider_thumb():
    n = dk.pt(24)
    c = dk.Canvas(n, n)
    disc = _round_button(c, (255, 244, 170), (230, 150, 20), (130, 70, 0))
    d = c.draw()
    s = c.s
    d.ellipse([s(0.34 * n), s(0.32 * n), s(0.66 * n), s(0.62 * n)], outline=(160, 90, 0, 255), width=c.lw(3))
    c.image = dk.gloss(c.image, disc, strength=110, height=0.45)
    return c.result()


def panel():
    n = dk.pt(64)
    c = dk.Canvas(n, n)
    s = c.s
    body = dk.shape_mask(c.image.size, lambda d: d.rounded_rectangle(c.box(4, 4, n - 4, n - 4), radius=s(40), fill=255))
    c.image = dk.fill_mask(c.image, body, dk.vertical_gradient(c.image.size, (22, 40, 60, 215), (10, 20, 34, 215)))
    c.draw().rounded_rectangle(c.box(4, 4, n - 4, n - 4), radius=s(40), outline=(160, 200, 240, 180), width=c.lw(4))
    return c.result()


def dialog_frame():
    w, h = dk.pt(120), dk.pt(90)
    c = dk.Canvas(w, h)
    s = c.s
    box = (10, 8, w - 10, h - 14)
    body = dk.shape_mask(c.image.size, lambda d: d.rounded_rectangle(c.box(*box), radius=s(48), fill=255))
    c.image = dk.drop_shadow(c.image, body, offset=(0, s(6)), blur=s(6), opacity=150)
    c.image = dk.fill_mask(c.image, body, dk.vertical_gradient(c.image.size, (44, 76, 132, 255), (18, 30, 64, 255)))
    d = c.draw()
    d.rounded_rectangle(c.box(*box), radius=s(48), outline=GOLD, width=c.lw(8))
    x0, y0, x1, y1 = box
    d.rounded_rectangle(c.box(x0 + 14, y0 + 14, x1 - 14, y1 - 14), radius=s(34), outline=(236, 190, 72, 140), width=c.lw(3))
    return c.result()


def close_button():
    n = dk.pt(24)
    c = dk.Canvas(n, n)
    disc = _round_button(c, (255, 120, 100), (200, 30, 30), (110, 10, 10))
    d = c.draw()
    s = c.s
    for a, b in (((0.34, 0.32), (0.66, 0.62)), ((0.34, 0.62), (0.66, 0.32))):
        d.line([s(a[0] * n), s(a[1] * n), s(b[0] * n), s(b[1] * n)], fill=(255, 255, 255, 255), width=c.lw(0.09 * n))
    c.image = dk.gloss(c.image, disc, strength=90, height=0.45)
    return c.result()


def chip():
    """A casino chip: red body, white edge inlays, a dashed inner ring."""
    n = dk.pt(24)
    c = dk.Canvas(n, n)
    s = c.s
    disc = dk.shape_mask(c.image.size, lambda d: d.ellipse(c.box(4, 4, n - 4, n - 6), fill=255))
    c.image = dk.drop_shadow(c.image, disc, offset=(0, s(3)), blur=s(2), opacity=130)
    c.image = dk.fill_mask(c.image, disc, (196, 24, 36, 255))
    d = c.draw()
    cx, cy, r = n / 2, (n - 2) / 2, n / 2 - 4
    for k in range(6):
        a0 = k * 60 - 12
        d.pieslice([s(cx - r), s(cy - r), s(cx + r), s(cy + r)], a0, a0 + 24, fill=(250, 246, 236, 255))
    ri = r * 0.68
    d.ellipse([s(cx - ri), s(cy - ri), s(cx + ri), s(cy + ri)], fill=(170, 14, 28, 255), outline=(250, 246, 236, 255), width=c.lw(3))
    d.polygon(dk.star_points(s(cx), s(cy), s(ri * 0.6), s(ri * 0.26), 5), fill=(250, 210, 90, 255))
    c.image = dk.gloss(c.image, disc, strength=60, height=0.45)
    return c.result()


def coin():
    n = dk.pt(20)
    c = dk.Canvas(n, n)
    s = c.s
    disc = _round_button(c, (255, 236, 120), (214, 140, 10), (140, 80, 0))
    d = c.draw()
    cx, cy = n / 2, (n - 3) / 2
    d.ellipse([s(cx - 0.3 * n), s(cy - 0.3 * n), s(cx + 0.3 * n), s(cy + 0.3 * n)], outline=(170, 100, 0, 255), width=c.lw(3))
    d.polygon(dk.star_points(s(cx), s(cy), s(0.2 * n), s(0.09 * n), 5), fill=(190, 116, 0, 255))
    c.image = dk.gloss(c.image, disc, strength=100, height=0.45)
    return c.result()


def avatar_border():
    """The turn marker around a seat's avatar: a glowing golden ring."""
    n = dk.pt(64)
    c = dk.Canvas(n, n)
    ring = dk.shape_mask(c.image.size, lambda d: d.ellipse(c.box(5, 5, n - 5, n - 5), outline=255, width=c.lw(10)))
    c.image = dk.glow(c.image, ring, (255, 214, 80), c.s(5), strength=1.6)
    c.image = dk.fill_mask(c.image, ring, dk.vertical_gradient(c.image.size, (255, 244, 160, 255), (226, 150, 20, 255)))
    return c.result()


def lucky_star():
    n = dk.pt(24)
    c = dk.Canvas(n, n)
    s = c.s
    star = dk.shape_mask(c.image.size, lambda d: d.polygon(dk.star_points(s(n / 2), s(n / 2 + 2), s(n * 0.46), s(n * 0.2), 5), fill=255))
    star = star.filter(ImageFilter.GaussianBlur(s(1.5))).point(lambda v: 255 if v > 120 else v * 2)
    c.image = dk.glow(c.image, star, (255, 230, 120), s(4))
    c.image = dk.fill_mask(c.image, star, dk.vertical_gradient(c.image.size, (255, 244, 140, 255), (240, 150, 10, 255)))
    c.image = dk.gloss(c.image, star, strength=90, height=0.5)
    return c.result()


def glint():
    """A slanted soft streak that sweeps over a selected bet button."""
    w, h = dk.pt(16), dk.pt(36)
    band = Image.new("L", (w, 1))
    for x in range(w):
        t = abs(x - (w - 1) / 2) / ((w - 1) / 2)
        band.putpixel((x, 0), int(200 * (1 - t) ** 1.5))
    alpha = band.resize((w, h))
    image = Image.new("RGBA", (w, h), (255, 255, 255, 0))
    image.putalpha(alpha)
    return image.rotate(-18, resample=Image.BICUBIC, expand=True)


def logo():
    """The game's name on a gold-rimmed plate."""
    w, h = dk.pt(200), dk.pt(72)
    c = dk.Canvas(w, h)
    s = c.s
    d = ImageDraw.Draw(c.image)
    fnt = dk.fit_font(d, "bold", "DREL", s(w - 40), s(h - 24), s(h))
    text = Image.new("L", c.image.size, 0)
    dk.draw_text_centred(ImageDraw.Draw(text), (s(w / 2), s(h / 2)), "DREL", fnt, 255)
    outline = text.filter(ImageFilter.MaxFilter(2 * int(s(4)) + 1))
    c.image = dk.drop_shadow(c.image, outline, offset=(0, s(5)), blur=s(4), opacity=160)
    c.image = dk.fill_mask(c.image, outline, (90, 20, 10, 255))
    c.image = dk.fill_mask(c.image, text, dk.vertical_gradient(c.image.size, (255, 246, 170, 255), (232, 146, 16, 255)))
    c.image = dk.gloss(c.image, text, strength=120, height=0.5)
    # a few sparkles over the lettering
    for x, y, r in ((0.16, 0.22, 9), (0.84, 0.3, 7), (0.62, 0.8, 6)):
        c.draw().polygon(dk.star_points(s(x * w), s(y * h), s(r), s(r * 0.25), 4), fill=(255, 255, 230, 255))
    return c.result()


def jobs():
    out = [(name, glossy_button, colours) for name, colours in BUTTON_COLOURS.items()]
    out += [
        ("btn-sound-on.png", sound_button, (True,)),
        ("btn-sound-off.png", sound_button, (False,)),
        ("betting-progress.png", progress_bar, (False,)),
        ("betting-track.png", progress_bar, (True,)),
        ("sliderThumb.png", slider_thumb, ()),
        ("panel.png", panel, ()),
        ("dialog-frame.png", dialog_frame, ()),
        ("close-button.png", close_button, ()),
        ("chip.png", chip, ()),
        ("coin.png", coin, ()),
        ("avatar-border.png", avatar_border, ()),
        ("lucky-star.png", lucky_star, ()),
        ("glint.png", glint, ()),
        ("logo-drel.png", logo, ()),
    ]
    return out
