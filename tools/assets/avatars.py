"""Twenty friendly, clearly different faces for the player profiles."""

from PIL import Image, ImageDraw

import drawkit as dk

AVATAR = dk.pt(56)

SKINS = {
    "fair": (252, 224, 200),
    "light": (240, 200, 160),
    "tan": (214, 164, 118),
    "olive": (196, 150, 100),
    "brown": (150, 100, 64),
    "deep": (104, 66, 42),
}
HAIR = {
    "black": (34, 30, 32),
    "brown": (108, 64, 30),
    "chestnut": (150, 72, 36),
    "blonde": (236, 196, 96),
    "red": (196, 78, 30),
    "grey": (176, 176, 182),
    "blue": (60, 110, 220),
    "pink": (236, 110, 170),
}

# background, skin, hair style, hair colour, shirt, accessory, mouth
FACES = [
    ((110, 180, 250), "light", "short", "black", (230, 70, 70), None, "smile"),
    ((250, 190, 90), "fair", "long", "blonde", (90, 120, 220), "earrings", "grin"),
    ((150, 220, 140), "tan", "spiky", "brown", (250, 200, 40), "glasses", "smile"),
    ((240, 140, 170), "brown", "bun", "black", (60, 180, 160), None, "open"),
    ((180, 150, 240), "olive", "bald", "black", (240, 130, 40), "beard", "smile"),
    ((120, 210, 220), "fair", "bob", "red", (250, 240, 240), "bow", "smile"),
    ((250, 170, 120), "deep", "curly", "black", (90, 200, 110), "headphones", "grin"),
    ((200, 230, 120), "light", "ponytail", "chestnut", (200, 60, 140), None, "open"),
    ((130, 160, 200), "tan", "short", "grey", (70, 90, 130), "moustache", "smile"),
    ((250, 220, 110), "fair", "mohawk", "pink", (40, 40, 50), "sunglasses", "grin"),
    ((160, 200, 250), "brown", "long", "black", (250, 170, 60), "headband", "smile"),
    ((230, 160, 220), "light", "side", "blonde", (50, 140, 230), None, "grin"),
    ((140, 220, 180), "olive", "cap", "brown", (230, 60, 60), None, "open"),
    ((250, 200, 160), "deep", "bob", "black", (150, 90, 220), "earrings", "smile"),
    ((190, 190, 250), "fair", "beanie", "chestnut", (240, 200, 60), "glasses", "smile"),
    ((250, 150, 130), "tan", "curly", "red", (60, 160, 200), None, "grin"),
    ((170, 230, 230), "light", "bald", "grey", (110, 70, 40), "glasses", "smile"),
    ((240, 230, 150), "brown", "spiky", "blue", (240, 100, 120), None, "open"),
    ((210, 170, 250), "light", "bun", "brown", (80, 190, 120), "sunglasses", "smile"),
    ((150, 200, 160), "olive", "ponytail", "black", (250, 140, 70), "bow", "grin"),
]


def _darker(colour, k=0.8):
    return tuple(int(v * k) for v in colour[:3]) + (255,)


def _c(colour):
    return tuple(colour[:3]) + (255,)


def avatar(index):
    bg, skin_name, style, hair_name, shirt, accessory, mouth = FACES[index]
    skin, hair = SKINS[skin_name], HAIR[hair_name]
    c = dk.Canvas(AVATAR, AVATAR)
    s = c.s
    n = AVATAR
    k = n / 224.0  # the face is laid out on a 224-pixel grid
    u = lambda v: s(v * k)  # noqa: E731
    disc = dk.shape_mask(c.image.size, lambda d: d.ellipse(c.box(2, 2, n - 2, n - 2), fill=255))
    face = Image.new("RGBA", c.image.size, (0, 0, 0, 0))
    face = Image.alpha_composite(
        face, dk.radial_gradient(c.image.size, dk.mix(_c(bg), (255, 255, 255, 255), 0.45), _c(bg), centre=(0.5, 0.35), radius=0.8)
    )
    d = ImageDraw.Draw(face)
    cx, cy, rx, ry = 112, 104, 50, 58

    # hair that falls behind the head
    if style in ("long", "bob"):
        bottom = 190 if style == "long" else 150
        d.rounded_rectangle([u(cx - rx - 14), u(cy - ry - 8), u(cx + rx + 14), u(bottom)], radius=u(46), fill=_c(hair))
    if style == "ponytail":
        d.ellipse([u(cx + 30), u(cy - 30), u(cx + 82), u(cy + 60)], fill=_c(hair))
    if style == "bun":
        d.ellipse([u(cx - 26), u(cy - ry - 42), u(cx + 26), u(cy - ry + 8)], fill=_c(hair))
    if style == "curly":
        for ax, ay in ((-52, -30), (52, -30), (-40, -58), (40, -58), (0, -70), (-20, -68), (20, -68), (-56, 0), (56, 0)):
            d.ellipse([u(cx + ax - 24), u(cy + ay - 24), u(cx + ax + 24), u(cy + ay + 24)], fill=_c(hair))

    # shoulders, neck, ears and head
    d.ellipse([u(cx - 92), u(176), u(cx + 92), u(330)], fill=_c(shirt))
    d.chord([u(cx - 30), u(160), u(cx + 30), u(206)], 0, 180, fill=_darker(shirt, 0.85))
    d.rectangle([u(cx - 20), u(cy + 40), u(cx + 20), u(184)], fill=_darker(skin, 0.88))
    d.chord([u(cx - 22), u(168), u(cx + 22), u(196)], 0, 180, fill=_darker(skin, 0.88))
    for ex in (-rx, rx):
        d.ellipse([u(cx + ex - 12), u(cy - 6), u(cx + ex + 12), u(cy + 22)], fill=_c(skin))
    d.ellipse([u(cx - rx), u(cy - ry), u(cx + rx), u(cy + ry)], fill=_c(skin))
    if accessory == "earrings":
        for ex in (-rx - 2, rx + 2):
            d.ellipse([u(cx + ex - 5), u(cy + 22), u(cx + ex + 5), u(cy + 32)], fill=(250, 210, 70, 255))

    # hair on top of the head
    top = [u(cx - rx - 2), u(cy - ry - 4), u(cx + rx + 2), u(cy + 10)]
    if style in ("short", "long", "bob", "ponytail", "bun"):
        d.chord(top, 180, 360, fill=_c(hair))
        if style in ("long", "bob"):
            d.chord([u(cx - rx - 2), u(cy - ry - 4), u(cx + 6), u(cy + 6)], 90, 270, fill=_c(hair))
    elif style == "side":
        d.chord(top, 180, 360, fill=_c(hair))
        d.polygon([(u(cx - rx), u(cy - 26)), (u(cx + 20), u(cy - ry - 4)), (u(cx + rx + 6), u(cy - 10)), (u(cx + 10), u(cy - 36))], fill=_c(hair))
    elif style == "spiky":
        pts = [(u(cx - rx - 4), u(cy - 16))]
        for i in range(9):
            x = cx - rx + i * rx / 4
            pts.append((u(x), u(cy - ry - (18 if i % 2 else 0))))
        pts.append((u(cx + rx + 4), u(cy - 16)))
        d.polygon(pts, fill=_c(hair))
        d.chord(top, 180, 360, fill=_c(hair))
    elif style == "mohawk":
        d.chord([u(cx - 14), u(cy - ry - 34), u(cx + 14), u(cy + 20)], 180, 360, fill=_c(hair))
    elif style == "curly":
        for ax in range(-40, 41, 20):
            d.ellipse([u(cx + ax - 18), u(cy - ry - 14), u(cx + ax + 18), u(cy - ry + 22)], fill=_c(hair))
    elif style == "bald":
        d.chord([u(cx - rx), u(cy - 20), u(cx - rx + 16), u(cy + 20)], 90, 270, fill=_c(hair))
        d.chord([u(cx + rx - 16), u(cy - 20), u(cx + rx), u(cy + 20)], 270, 90, fill=_c(hair))
    elif style == "cap":
        d.chord([u(cx - rx - 2), u(cy - ry - 8), u(cx + rx + 2), u(cy + 14)], 180, 360, fill=_c(shirt))
        d.rounded_rectangle([u(cx - 10), u(cy - 32), u(cx + rx + 36), u(cy - 20)], radius=u(6), fill=_darker(shirt, 0.75))
        d.ellipse([u(cx - 6), u(cy - ry - 12), u(cx + 6), u(cy - ry)], fill=_darker(shirt, 0.75))
    elif style == "beanie":
        d.chord([u(cx - rx - 4), u(cy - ry - 12), u(cx + rx + 4), u(cy + 16)], 180, 360, fill=(70, 150, 220, 255))
        d.rounded_rectangle([u(cx - rx - 6), u(cy - 16), u(cx + rx + 6), u(cy + 2)], radius=u(8), fill=(40, 110, 180, 255))
        d.ellipse([u(cx - 12), u(cy - ry - 26), u(cx + 12), u(cy - ry - 2)], fill=(250, 250, 250, 255))
    if accessory == "headband":
        d.arc([u(cx - rx), u(cy - ry + 6), u(cx + rx), u(cy + 30)], 195, 345, fill=(240, 70, 90, 255), width=c.lw(10 * k))
    if accessory == "bow":
        bx, by = cx + 34, cy - ry + 6
        d.polygon([(u(bx), u(by)), (u(bx - 22), u(by - 14)), (u(bx - 22), u(by + 14))], fill=(240, 60, 110, 255))
        d.polygon([(u(bx), u(by)), (u(bx + 22), u(by - 14)), (u(bx + 22), u(by + 14))], fill=(240, 60, 110, 255))
        d.ellipse([u(bx - 6), u(by - 6), u(bx + 6), u(by + 6)], fill=(200, 30, 80, 255))

    # face: brows, eyes, nose, cheeks, mouth
    brow = _darker(hair, 0.8) if hair_name not in ("grey", "blonde") else (120, 90, 60, 255)
    for ex in (-20, 20):
        d.arc([u(cx + ex - 12), u(cy - 28), u(cx + ex + 12), u(cy - 10)], 200, 340, fill=brow, width=c.lw(4 * k))
        d.ellipse([u(cx + ex - 6), u(cy - 10), u(cx + ex + 6), u(cy + 6)], fill=(36, 30, 34, 255))
        d.ellipse([u(cx + ex - 1), u(cy - 7), u(cx + ex + 3), u(cy - 3)], fill=(255, 255, 255, 255))
    d.arc([u(cx - 7), u(cy + 2), u(cx + 7), u(cy + 16)], 20, 160, fill=_darker(skin, 0.72), width=c.lw(3 * k))
    cheeks = Image.new("RGBA", face.size, (0, 0, 0, 0))
    ImageDraw.Draw(cheeks).ellipse([u(cx - 40), u(cy + 10), u(cx - 22), u(cy + 22)], fill=(250, 110, 110, 70))
    ImageDraw.Draw(cheeks).ellipse([u(cx + 22), u(cy + 10), u(cx + 40), u(cy + 22)], fill=(250, 110, 110, 70))
    face = Image.alpha_composite(face, cheeks)
    d = ImageDraw.Draw(face)
    if mouth == "smile":
        d.arc([u(cx - 18), u(cy + 10), u(cx + 18), u(cy + 36)], 20, 160, fill=(150, 40, 50, 255), width=c.lw(4 * k))
    elif mouth == "grin":
        d.chord([u(cx - 20), u(cy + 14), u(cx + 20), u(cy + 40)], 0, 180, fill=(150, 30, 40, 255))
        d.chord([u(cx - 16), u(cy + 14), u(cx + 16), u(cy + 30)], 0, 180, fill=(255, 255, 255, 255))
    else:
        d.ellipse([u(cx - 10), u(cy + 20), u(cx + 10), u(cy + 38)], fill=(150, 30, 40, 255))
        d.chord([u(cx - 7), u(cy + 28), u(cx + 7), u(cy + 38)], 180, 360, fill=(240, 110, 120, 255))

    if accessory == "beard":
        d.chord([u(cx - rx), u(cy - 10), u(cx + rx), u(cy + ry + 10)], 10, 170, fill=_c(HAIR["brown"]))
        d.chord([u(cx - 14), u(cy + 18), u(cx + 14), u(cy + 36)], 0, 180, fill=(150, 30, 40, 255))
    if accessory == "moustache":
        d.chord([u(cx - 22), u(cy + 8), u(cx), u(cy + 26)], 180, 360, fill=_c(hair))
        d.chord([u(cx), u(cy + 8), u(cx + 22), u(cy + 26)], 180, 360, fill=_c(hair))
    if accessory == "glasses":
        for ex in (-20, 20):
            d.ellipse([u(cx + ex - 15), u(cy - 14), u(cx + ex + 15), u(cy + 12)], outline=(40, 40, 50, 255), width=c.lw(4 * k))
        d.line([u(cx - 5), u(cy - 2), u(cx + 5), u(cy - 2)], fill=(40, 40, 50, 255), width=c.lw(4 * k))
    if accessory == "sunglasses":
        for ex in (-20, 20):
            d.rounded_rectangle([u(cx + ex - 17), u(cy - 14), u(cx + ex + 17), u(cy + 8)], radius=u(8), fill=(24, 24, 36, 255))
            d.line([u(cx + ex - 10), u(cy - 8), u(cx + ex - 2), u(cy - 8)], fill=(120, 140, 200, 255), width=c.lw(3 * k))
        d.line([u(cx - 4), u(cy - 6), u(cx + 4), u(cy - 6)], fill=(24, 24, 36, 255), width=c.lw(4 * k))
    if accessory == "headphones":
        d.arc([u(cx - rx - 10), u(cy - ry - 14), u(cx + rx + 10), u(cy + 40)], 180, 360, fill=(50, 50, 60, 255), width=c.lw(10 * k))
        for ex in (-rx - 6, rx + 6):
            d.rounded_rectangle([u(cx + ex - 12), u(cy - 6), u(cx + ex + 12), u(cy + 30)], radius=u(8), fill=(230, 60, 60, 255))

    c.image = dk.fill_mask(c.image, disc, face)
    c.draw().ellipse(c.box(2, 2, n - 2, n - 2), outline=(255, 255, 255, 255), width=c.lw(5))
    return c.result()


def jobs():
    return [(f"avatar-{i + 1}.png", avatar, (i,)) for i in range(len(FACES))]
