#!/usr/bin/python3
"""Writes what the desktop needs to show the game: the menu entry, the AppStream metadata and the
icons (PNG at 48, 64, 128 and 256 pixels and SVG), laid out as under PREFIX/share.

    desktop_files.py --out build/desktop --app-id ID --version V [--homepage URL]

The icon is one drawing (a felt tile with two cards) kept as polygons, written once as SVG and
painted into every PNG, so that every size shows the same picture. The menu entry's Exec line is
a placeholder the install step fills in with the installed binary.
"""

import argparse
import math
import os
import sys
from xml.sax.saxutils import escape

from PIL import Image, ImageDraw

ICON_SIZES = (48, 64, 128, 256)
VIEW = 256  # the drawing's own units
EXEC_PLACEHOLDER = "@DREL_EXEC@"

FELT, FELT_EDGE, GOLD = "#1d7a46", "#145a33", "#e0b443"
PAPER, INK, BACK_BLUE, HEART_RED = "#fbf8f0", "#2a2a2a", "#2b5cab", "#d22630"

TEXTS = {
    "name": {"en": "Drel", "vi": "Drel"},
    "generic": {"en": "Card Game", "vi": "Trò chơi bài"},
    "comment": {
        "en": "Play a four-seat rummy-type card game against three computer opponents",
        "vi": "Chơi bài bốn người kiểu phỏm với ba đối thủ máy",
    },
    "summary": {
        "en": "Four-seat rummy-type card game against three computer opponents",
        "vi": "Trò chơi bài bốn người kiểu phỏm với ba đối thủ máy",
    },
    "description": {
        "en": [
            "Drel is a four-seat rummy-type card game: you play three computer opponents for "
            "virtual chips, drawing, capturing and laying down melds until one hand is done.",
            "It has a lobby with bets, daily rewards and settings, computer players of several "
            "levels, texts in English and Vietnamese, and saves a game to continue later. The "
            "chips are only for play: nothing can be bought or won with them.",
        ],
        "vi": [
            "Drel là trò chơi bài bốn người kiểu phỏm: bạn chơi với ba đối thủ máy bằng chip ảo, "
            "bốc bài, ăn bài và hạ phỏm cho đến khi ván kết thúc.",
            "Trò chơi có sảnh với mức cược, quà hằng ngày và cài đặt, đối thủ máy nhiều cấp độ, "
            "chữ tiếng Anh và tiếng Việt, và lưu ván để chơi tiếp sau. Chip chỉ để chơi: không "
            "mua hay đổi được gì bằng chip.",
        ],
    },
    "caption": {"en": "The lobby of the game", "vi": "Sảnh của trò chơi"},
    "keywords": {"en": "cards;rummy;table;", "vi": "bài;phỏm;tá lả;"},
}


def rounded_rect(cx, cy, w, h, r, angle=0.0, steps=8):
    """Corner arcs of a rounded rectangle centred at (cx, cy), turned by `angle` degrees
    (clockwise on screen, y down)."""
    points = []
    corners = ((w / 2 - r, h / 2 - r, 0), (-(w / 2 - r), h / 2 - r, 90),
               (-(w / 2 - r), -(h / 2 - r), 180), (w / 2 - r, -(h / 2 - r), 270))
    for ox, oy, start in corners:
        for i in range(steps + 1):
            a = math.radians(start + 90 * i / steps)
            points.append((ox + r * math.cos(a), oy + r * math.sin(a)))
    return turned(points, cx, cy, angle)


def heart(cx, cy, size, angle=0.0, steps=64):
    points = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        points.append((x * size / 32, -y * size / 32))
    return turned(points, cx, cy, angle)


def turned(points, cx, cy, angle):
    a = math.radians(angle)
    c, s = math.cos(a), math.sin(a)
    return [(cx + x * c - y * s, cy + x * s + y * c) for x, y in points]


def drawing():
    """(points, fill, stroke, stroke width) from the back to the front."""
    card_w, card_h, card_r = 112, 158, 14
    back = (104, 134, -14)
    front = (150, 128, 10)
    shapes = [
        (rounded_rect(128, 128, 224, 224, 44), FELT, GOLD, 10),
        (rounded_rect(128, 128, 196, 196, 32), None, FELT_EDGE, 4),
        (rounded_rect(*back[:2], card_w, card_h, card_r, back[2]), PAPER, INK, 3),
        (rounded_rect(*back[:2], card_w - 22, card_h - 22, 8, back[2]), BACK_BLUE, None, 0),
        (rounded_rect(*front[:2], card_w, card_h, card_r, front[2]), PAPER, INK, 3),
        (heart(*front[:2], 62, front[2]), HEART_RED, None, 0),
    ]
    return shapes


def _fmt(points):
    return " ".join(f"{x:.2f},{y:.2f}" for x, y in points)


def icon_svg():
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{VIEW}" height="{VIEW}" '
             f'viewBox="0 0 {VIEW} {VIEW}">']
    for points, fill, stroke, width in drawing():
        attrs = f'fill="{fill or "none"}"'
        if stroke:
            attrs += f' stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round"'
        parts.append(f'  <polygon points="{_fmt(points)}" {attrs}/>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def icon_png(size, supersample=4):
    scale = size * supersample / VIEW
    image = Image.new("RGBA", (size * supersample, size * supersample), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    for points, fill, stroke, width in drawing():
        scaled = [(x * scale, y * scale) for x, y in points]
        if fill:
            draw.polygon(scaled, fill=fill)
        if stroke:
            w = max(1, round(width * scale))
            draw.line(scaled + scaled[:1], fill=stroke, width=w, joint="curve")
    return image.resize((size, size), Image.LANCZOS)


def desktop_entry(app_id):
    lines = ["[Desktop Entry]", "Type=Application"]
    for key, text in (("Name", "name"), ("GenericName", "generic"), ("Comment", "comment"),
                      ("Keywords", "keywords")):
        lines.append(f"{key}={TEXTS[text]['en']}")
        lines.append(f"{key}[vi]={TEXTS[text]['vi']}")
    lines += [f"Exec={EXEC_PLACEHOLDER}", f"TryExec={EXEC_PLACEHOLDER}", f"Icon={app_id}",
              "Terminal=false", "Categories=Game;CardGame;", f"StartupWMClass={app_id}",
              "StartupNotify=true"]
    return "\n".join(lines) + "\n"


def _localised(tag, key, indent):
    return [f"{indent}<{tag}>{escape(TEXTS[key]['en'])}</{tag}>",
            f'{indent}<{tag} xml:lang="vi">{escape(TEXTS[key]["vi"])}</{tag}>']


def metainfo(app_id, version, date, homepage):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<component type="desktop-application">',
           f"  <id>{app_id}</id>",
           "  <metadata_license>CC0-1.0</metadata_license>",
           "  <project_license>LicenseRef-proprietary</project_license>"]
    out += _localised("name", "name", "  ") + _localised("summary", "summary", "  ")
    out.append("  <description>")
    for en, vi in zip(TEXTS["description"]["en"], TEXTS["description"]["vi"]):
        out.append(f"    <p>{escape(en)}</p>")
        out.append(f'    <p xml:lang="vi">{escape(vi)}</p>')
    out.append("  </description>")
    out += [f'  <launchable type="desktop-id">{app_id}.desktop</launchable>',
            "  <categories>", "    <category>Game</category>", "    <category>CardGame</category>",
            "  </categories>",
            "  <provides>", "    <binary>drel</binary>", "  </provides>",
            f'  <url type="homepage">{escape(homepage)}</url>',
            "  <screenshots>", '    <screenshot type="default">']
    out += _localised("caption", "caption", "      ")
    out += [f"      <image>{escape(homepage.rstrip('/'))}/screenshots/{app_id}-1.png</image>",
            "    </screenshot>", "  </screenshots>",
            # Chips are won and lost on the cards' fall but cannot be bought or cashed.
            '  <content_rating type="oars-1.1">',
            '    <content_attribute id="money-gambling">mild</content_attribute>',
            "  </content_rating>",
            "  <releases>", f'    <release version="{version}" date="{date}"/>', "  </releases>",
            "</component>"]
    return "\n".join(out) + "\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True)
    parser.add_argument("--app-id", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--date", default="2026-12-01", help="release date of this version")
    parser.add_argument("--homepage", default="https://drel.example.org/")
    args = parser.parse_args(argv)
    out = args.out
    write(os.path.join(out, "applications", f"{args.app_id}.desktop"), desktop_entry(args.app_id))
    write(os.path.join(out, "metainfo", f"{args.app_id}.metainfo.xml"),
          metainfo(args.app_id, args.version, args.date, args.homepage))
    icons = os.path.join(out, "icons", "hicolor")
    write(os.path.join(icons, "scalable", "apps", f"{args.app_id}.svg"), icon_svg())
    for size in ICON_SIZES:
        folder = os.path.join(icons, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        icon_png(size).save(os.path.join(folder, f"{args.app_id}.png"), optimize=True)
    print(f"desktop files: {args.app_id} menu entry, metainfo and {len(ICON_SIZES)} + 1 icons in {out}")


if __name__ == "__main__":
    sys.exit(main())
