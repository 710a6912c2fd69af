"""End-of-game result badges: plain plates, on which the game writes the rank in the player's
language."""

from PIL import Image, ImageDraw

import drawkit as dk

BADGE_W, BADGE_H = dk.pt(100), dk.pt(36)

# frame, the rank it stands for (the game writes it), top colour, bottom colour, outline, stars
BADGES = [
    ("Nhat.png", "Nhất", (255, 222, 92), (206, 128, 8), (112, 56, 0), True),
    ("Nhi.png", "Nhì", (238, 242, 250), (140, 152, 176), (54, 62, 84), True),
    ("Ba.png", "Ba", (238, 166, 104), (150, 78, 30), (84, 36, 8), False),
    ("Bet.png", "Bét", (142, 150, 166), (70, 76, 92), (32, 36, 48), False),
    ("Chay.png", "Cháy", (255, 142, 40), (178, 28, 12), (90, 10, 0), False),
    ("UKhan.png", "Ù Khan", (196, 112, 246), (96, 30, 160), (50, 8, 90), True),
    ("UTron.png", "Ù Tròn", (80, 224, 184), (8, 124, 104), (0, 64, 52), True),
    ("DenLang.png", "Đền Làng", (170, 72, 52), (84, 24, 18), (40, 8, 4), False),
]


def plate_box():
    """The plate inside the picture, leaving room for the shadow."""
    return (6, 6, BADGE_W - 6, BADGE_H - 10)


def badge(words, top, bottom, outline, stars):
    c = dk.Canvas(BADGE_W, BADGE_H)
    s = c.s
    x0, y0, x1, y1 = plate_box()
    radius = (y1 - y0) / 2
    plate = dk.shape_mask(c.image.size, lambda d: d.rounded_rectangle(c.box(x0, y0, x1, y1), radius=s(radius), fill=255))
    c.image = dk.drop_shadow(c.image, plate, offset=(0, s(5)), blur=s(5), opacity=130)
    c.image = dk.fill_mask(c.image, plate, dk.vertical_gradient(c.image.size, top + (255,), bottom + (255,)))
    d = c.draw()
    rim = dk.mix(top, (255, 255, 255), 0.55) + (255,)
    d.rounded_rectangle(c.box(x0, y0, x1, y1), radius=s(radius), outline=outline + (255,), width=c.lw(5))
    d.rounded_rectangle(c.box(x0 + 5, y0 + 5, x1 - 5, y1 - 5), radius=s(radius - 5), outline=rim, width=c.lw(3))
    if stars:
        for cx in (x0 + radius * 0.8, x1 - radius * 0.8):
            d.polygon(dk.star_points(s(cx), s((y0 + y1) / 2), s(radius * 0.42), s(radius * 0.18), 5), fill=rim, outline=outline + (255,))
    c.image = dk.gloss(c.image, plate, strength=80, height=0.5)
    return c.result()


def lettering_mask(words, stars):
    """Where the light sweeps on a winning badge (255 there), at picture size: the band of the
    plate between its stars, where the game writes the rank."""
    c = dk.Canvas(BADGE_W, BADGE_H)
    mask = Image.new("L", c.image.size, 0)
    d = ImageDraw.Draw(mask)
    x0, y0, x1, y1 = plate_box()
    radius = (y1 - y0) / 2
    margin = radius * (1.5 if stars else 0.7)
    d.rounded_rectangle(c.box(x0 + margin, y0 + 6, x1 - margin, y1 - 6), radius=c.s(radius * 0.6), fill=255)
    return mask.resize((BADGE_W, BADGE_H), Image.LANCZOS)


def jobs():
    return [(name, badge, (words, top, bottom, outline, stars)) for name, words, top, bottom, outline, stars in BADGES]
