"""Small drawing kit shared by the picture generators.

Every picture is drawn on a canvas SS times larger than its final size and
scaled down with a Lanczos filter, which gives smooth, anti-aliased edges.
Sizes handed to the generators are final pixel sizes (design points x 4).
"""

import math
import os

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 2  # supersampling factor
SCALE = 4  # content scale of the "ipadhd" package: pixels per design point

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
FONT_FILES = {
    "sans": "DejaVuSans.ttf",
    "bold": "DejaVuSans-Bold.ttf",
    "condensed-bold": "DejaVuSansCondensed-Bold.ttf",
}
# the condensed face comes with fonts-dejavu-extra; without it the plain bold face is fitted instead
FONT_FALLBACK = {"condensed-bold": "bold"}

_font_cache = {}


def font(kind, size):
    """A DejaVu face of the given pixel size."""
    key = (kind, int(size))
    if key not in _font_cache:
        path = os.path.join(FONT_DIR, FONT_FILES[kind])
        if not os.path.exists(path) and kind in FONT_FALLBACK:
            return font(FONT_FALLBACK[kind], size)
        if not os.path.exists(path):
            raise SystemExit(f"font missing: {path} (install fonts-dejavu-core)")
        _font_cache[key] = ImageFont.truetype(path, int(size))
    return _font_cache[key]


def pt(points):
    """Final pixels for a length in design points."""
    return int(round(points * SCALE))


class Canvas:
    """A supersampled RGBA canvas: draw in final-pixel units, get a final image."""

    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.image = Image.new("RGBA", (width * SS, height * SS), background)

    def s(self, value):
        return value * SS

    def lw(self, value):
        """A line width in final pixels, as the whole canvas pixels ImageDraw wants."""
        return max(1, int(round(value * SS)))

    def box(self, x0, y0, x1, y1):
        return [x0 * SS, y0 * SS, x1 * SS, y1 * SS]

    def draw(self):
        return ImageDraw.Draw(self.image)

    def layer(self):
        return Image.new("RGBA", self.image.size, (0, 0, 0, 0))

    def paste(self, layer):
        self.image = Image.alpha_composite(self.image, layer)

    def result(self):
        return self.image.resize((self.width, self.height), Image.LANCZOS)


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c0, c1, t):
    return tuple(int(round(lerp(a, b, t))) for a, b in zip(c0, c1))


def with_alpha(colour, alpha):
    return tuple(colour[:3]) + (alpha,)


def vertical_gradient(size, top, bottom):
    """An RGBA image fading from top to bottom colour."""
    w, h = size
    column = Image.new("RGBA", (1, h))
    for y in range(h):
        column.putpixel((0, y), mix(top, bottom, y / max(1, h - 1)))
    return column.resize((w, h))


def radial_gradient(size, inner, outer, centre=(0.5, 0.5), radius=0.75, power=1.0):
    """An RGBA image with `inner` at the centre fading to `outer` at `radius`
    (a fraction of the half-diagonal)."""
    w, h = size
    small = 128
    mask = Image.new("L", (small, small))
    cx, cy = centre[0] * small, centre[1] * small
    r = radius * math.hypot(small / 2, small / 2)
    mask.putdata(
        [
            int(255 * min(1.0, (math.hypot(x - cx, y - cy) / r) ** power))
            for y in range(small)
            for x in range(small)
        ]
    )
    mask = mask.resize((w, h), Image.BICUBIC)
    return Image.composite(Image.new("RGBA", (w, h), outer), Image.new("RGBA", (w, h), inner), mask)


def shape_mask(size, paint):
    """An L mask of the given size; paint(draw) draws the shape in 255."""
    mask = Image.new("L", size, 0)
    paint(ImageDraw.Draw(mask))
    return mask


def fill_mask(base, mask, fill):
    """Composite a fill (colour or image) through a mask onto an RGBA image."""
    if isinstance(fill, tuple):
        fill = Image.new("RGBA", base.size, fill)
    layer = Image.new("RGBA", base.size, (0, 0, 0, 0))
    layer.paste(fill, (0, 0), mask)
    return Image.alpha_composite(base, layer)


def drop_shadow(base, mask, offset=(0, 6), blur=10, opacity=110, colour=(0, 0, 0)):
    """Put a soft shadow of the mask under what is drawn next on `base`."""
    shadow_alpha = ImageChops.offset(mask, int(offset[0]), int(offset[1]))
    shadow_alpha = shadow_alpha.filter(ImageFilter.GaussianBlur(blur))
    shadow_alpha = shadow_alpha.point(lambda v: v * opacity // 255)
    shadow = Image.new("RGBA", base.size, colour + (0,))
    shadow.putalpha(shadow_alpha)
    return Image.alpha_composite(base, shadow)


def glow(base, mask, colour, blur, strength=1.0):
    """A soft coloured halo around the mask."""
    alpha = mask.filter(ImageFilter.GaussianBlur(blur))
    if strength != 1.0:
        alpha = alpha.point(lambda v: min(255, int(v * strength)))
    layer = Image.new("RGBA", base.size, colour[:3] + (0,))
    layer.putalpha(alpha)
    return Image.alpha_composite(base, layer)


def gloss(base, mask, strength=90, height=0.5):
    """A soft white highlight over the top part of a shape (a glossy look)."""
    w, h = base.size
    grad = Image.new("L", (1, h))
    for y in range(h):
        t = y / max(1, h - 1)
        grad.putpixel((0, y), int(strength * max(0.0, 1 - t / height)))
    grad = grad.resize((w, h))
    alpha = ImageChops.multiply(grad, mask)
    layer = Image.new("RGBA", base.size, (255, 255, 255, 0))
    layer.putalpha(alpha)
    return Image.alpha_composite(base, layer)


def text_size(draw, text, fnt, stroke=0):
    x0, y0, x1, y1 = draw.textbbox((0, 0), text, font=fnt, stroke_width=stroke)
    return x1 - x0, y1 - y0, x0, y0


def draw_text_centred(draw, centre, text, fnt, fill, stroke=0, stroke_fill=None):
    """Draw text with its ink box centred on `centre`."""
    w, h, ox, oy = text_size(draw, text, fnt, stroke)
    x = centre[0] - w / 2 - ox
    y = centre[1] - h / 2 - oy
    draw.text((x, y), text, font=fnt, fill=fill, stroke_width=stroke, stroke_fill=stroke_fill)


def fit_font(draw, kind, text, max_w, max_h, start):
    """The largest font of `kind` (from `start` down) whose ink fits the box."""
    size = int(start)
    while size > 6:
        fnt = font(kind, size)
        w, h, _, _ = text_size(draw, text, fnt)
        if w <= max_w and h <= max_h:
            return fnt
        size -= 2
    return font(kind, 6)


def ellipse_points(cx, cy, rx, ry, start, end, steps=48):
    return [
        (
            cx + rx * math.cos(math.radians(lerp(start, end, i / steps))),
            cy + ry * math.sin(math.radians(lerp(start, end, i / steps))),
        )
        for i in range(steps + 1)
    ]


def star_points(cx, cy, r_outer, r_inner, count, rotation=-90):
    pts = []
    for i in range(count * 2):
        r = r_outer if i % 2 == 0 else r_inner
        a = math.radians(rotation + i * 180 / count)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts
