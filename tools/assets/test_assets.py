#!/usr/bin/python3
"""Tests of the sheet packer, the sheet check and the repeatability of the drawings."""

import os
import plistlib
import random
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image  # noqa: E402

import cards  # noqa: E402
import desktop_files  # noqa: E402
import drawkit  # noqa: E402
import four_colour  # noqa: E402
import glyph_masks  # noqa: E402
import check_assets  # noqa: E402
import packer  # noqa: E402
import table  # noqa: E402


def _overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


class PackTest(unittest.TestCase):
    def test_every_frame_placed_once_inside_its_sheet_without_overlap(self):
        rng = random.Random(3)
        sizes = {f"f{i}.png": (rng.randint(1, 40), rng.randint(1, 40)) for i in range(120)}
        sheets = packer.pack(sizes, max_side=128, padding=2)
        self.assertGreater(len(sheets), 1, "the fixture must spill over into more sheets")
        seen = {}
        for (sw, sh), frames in sheets:
            self.assertLessEqual(max(sw, sh), 128)
            rects = list(frames.values())
            for name, (x, y, w, h) in frames.items():
                self.assertEqual((w, h), sizes[name])
                self.assertTrue(0 <= x and 0 <= y and x + w <= sw and y + h <= sh, name)
                self.assertNotIn(name, seen)
                seen[name] = True
            for i, a in enumerate(rects):
                for b in rects[i + 1 :]:
                    self.assertFalse(_overlap(a, b), f"{a} overlaps {b}")
        self.assertEqual(set(seen), set(sizes))

    def test_a_frame_wider_than_a_sheet_is_refused(self):
        with self.assertRaises(packer.PackError):
            packer.pack({"huge.png": (200, 10)}, max_side=128)

    def test_frames_exactly_filling_a_row_stay_on_one_shelf(self):
        sheets = packer.pack({"a": (62, 10), "b": (62, 10)}, max_side=126, padding=2)
        self.assertEqual(len(sheets), 1)
        self.assertEqual(sheets[0][0], (126, 10))


class SheetGroupTest(unittest.TestCase):
    GROUPS = (
        ("first", lambda name: True),
        ("faces", lambda name: name.startswith("face-")),
        ("wide", lambda name: name == "wide.png"),
    )

    def test_groups_get_sheets_of_their_own_in_order_and_new_frames_land_in_the_first(self):
        sizes = {"face-1.png": (30, 40), "face-2.png": (30, 40), "wide.png": (100, 20),
                 "button.png": (20, 10), "picture-nobody-knew.png": (12, 12)}
        planned = packer.plan_sheets(sizes, self.GROUPS, max_side=128)
        self.assertEqual([group for group, _, _ in planned], ["first", "faces", "wide"])
        self.assertEqual(set(planned[0][2]), {"button.png", "picture-nobody-knew.png"})
        self.assertEqual(set(planned[1][2]), {"face-1.png", "face-2.png"})
        placed = [name for _, _, frames in planned for name in frames]
        self.assertEqual(sorted(placed), sorted(sizes))

    def test_a_group_too_large_for_one_sheet_spills_into_the_next_numbers(self):
        sizes = {f"face-{i}.png": (60, 60) for i in range(9)}
        sizes["button.png"] = (10, 10)
        planned = packer.plan_sheets(sizes, self.GROUPS, max_side=128)
        self.assertEqual([group for group, _, _ in planned], ["first", "faces", "faces", "faces"])

    def test_equal_frames_fill_their_sheet_almost_whole(self):
        sizes = {f"card-{i}.png": (240, 336) for i in range(52)}
        sheets = packer.pack(sizes)
        self.assertEqual(len(sheets), 1)
        (w, h), _ = sheets[0]
        self.assertLessEqual(w * h, 1.05 * 52 * 240 * 336)

    def test_split_faces_and_a_late_logo_are_reported(self):
        sheets = {name: 1 for name in check_assets.ONE_SHEET_EACH[0][1]}
        sheets["big-icon-A-1.png"] = 2
        sheets["logo-drel.png"] = 3
        report = check_assets.Report()
        check_assets.check_sheet_groups(report, sheets)
        text = "\n".join(report.problems)
        self.assertIn("big card faces are spread over sheets [1, 2]", text)
        self.assertIn("logo-drel.png is in pack-3", text)


class SheetCheckTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.folder = self.tmp.name
        images = {
            "red.png": Image.new("RGBA", (10, 14), (255, 0, 0, 255)),
            "green.png": Image.new("RGBA", (6, 6), (0, 255, 0, 255)),
            "blue.png": Image.new("RGBA", (20, 4), (0, 0, 255, 255)),
        }
        self.assertEqual(packer.write_sheets(images, self.folder), 1)
        self.images = images

    def tearDown(self):
        self.tmp.cleanup()

    def _problems(self):
        report = check_assets.Report()
        frames = {}
        check_assets.check_sheet(report, self.folder, 0, frames)
        return report.problems, frames

    def _edit_plist(self, change):
        path = os.path.join(self.folder, "pack-0.plist")
        with open(path, "rb") as f:
            doc = plistlib.load(f)
        change(doc)
        with open(path, "wb") as f:
            plistlib.dump(doc, f)

    def test_written_sheet_passes_and_frames_hold_their_pixels(self):
        problems, frames = self._problems()
        self.assertEqual(problems, [])
        self.assertEqual(frames, {n: im.size for n, im in self.images.items()})
        with open(os.path.join(self.folder, "pack-0.plist"), "rb") as f:
            doc = plistlib.load(f)
        sheet = Image.open(os.path.join(self.folder, "pack-0.png")).convert("RGBA")
        for name, image in self.images.items():
            x, y, w, h = map(int, check_assets.RECT.match(doc["frames"][name]["frame"]).groups())
            self.assertEqual(sheet.crop((x, y, x + w, y + h)).tobytes(), image.tobytes(), name)

    def test_size_mismatch_overlap_and_rotation_are_reported(self):
        def onto_red(doc):
            x, y, _, _ = check_assets.RECT.match(doc["frames"]["red.png"]["frame"]).groups()
            doc["frames"]["green.png"]["frame"] = "{{%s,%s},{6,6}}" % (x, y)

        cases = [
            ("size", lambda d: d["metadata"].__setitem__("size", "{1,1}"), "plist size"),
            ("overlap", onto_red, "overlap"),
            ("rotated", lambda d: d["frames"]["blue.png"].__setitem__("rotated", True), "rotated"),
            ("texture", lambda d: d["metadata"].__setitem__("textureFileName", "other.png"), "textureFileName"),
        ]
        for label, change, expected in cases:
            with self.subTest(label):
                self.tearDown()
                self.setUp()
                self._edit_plist(change)
                problems, _ = self._problems()
                self.assertTrue(any(expected in p for p in problems), f"{label}: {problems}")

    def test_missing_frames_and_wrong_shapes_are_reported(self):
        report = check_assets.Report()
        frames = {name: (cards.CARD_W, cards.CARD_H) for name in check_assets.CARD_FRAMES}
        frames["big-icon-K-1.png"] = (cards.CARD_W, cards.CARD_W)  # square: wrong
        del frames["card-back-1.png"]
        check_assets.check_shapes(report, frames)
        text = "\n".join(report.problems)
        self.assertIn("missing frame card-back-1.png", text)
        self.assertIn("cards: frames differ in size", text)
        self.assertIn("big-icon-K-1.png", text)


class DesktopFilesTest(unittest.TestCase):
    def test_every_icon_size_shows_the_same_drawing_and_the_entry_speaks_both_languages(self):
        with tempfile.TemporaryDirectory() as out:
            desktop_files.main(["--out", out, "--app-id", "org.example.Test", "--version", "1.0"])
            icons = os.path.join(out, "icons", "hicolor")
            large = Image.open(os.path.join(icons, "256x256", "apps", "org.example.Test.png")).convert("RGBA")
            for size in desktop_files.ICON_SIZES:
                with self.subTest(size=size):
                    icon = Image.open(os.path.join(icons, f"{size}x{size}", "apps", "org.example.Test.png"))
                    self.assertEqual(icon.size, (size, size))
                    # the middle of the front card's heart is red at every size
                    r, g, b, a = icon.convert("RGBA").getpixel((int(size * 150 / 256), int(size * 128 / 256)))
                    self.assertGreater(r, 150)
                    self.assertLess(g, 90)
            self.assertEqual(large.getpixel((0, 0))[3], 0, "the tile's corners are clear")
            with open(os.path.join(icons, "scalable", "apps", "org.example.Test.svg"), encoding="utf-8") as f:
                svg = f.read()
            self.assertEqual(svg.count("<polygon"), len(desktop_files.drawing()))
            with open(os.path.join(out, "applications", "org.example.Test.desktop"), encoding="utf-8") as f:
                entry = f.read()
            for key in ("Name[vi]=", "Comment[vi]=", "Categories=Game;CardGame;", "Icon=org.example.Test",
                        "Exec=" + desktop_files.EXEC_PLACEHOLDER):
                self.assertIn(key, entry)


class GlyphMaskTest(unittest.TestCase):
    def _covered(self, entries, w):
        cells = set()
        for code, y in entries:
            x1, x2 = divmod(code, 10000)
            cells |= {(x, y) for x in range(w) if x1 <= round(1000 * (x + 0.5) / w) <= x2}
        return cells

    def test_lists_have_exactly_the_length_asked_and_keep_the_lettering(self):
        mask = Image.new("L", (50, 20), 0)
        mask.paste(255, (5, 2, 15, 18))  # a bar
        mask.paste(255, (30, 4, 45, 8))  # a shorter block
        rows = glyph_masks.row_runs(mask)
        self.assertEqual(rows[3], [(5, 14)])
        self.assertEqual(rows[5], [(5, 14), (30, 44)])
        full = glyph_masks.segments(mask, 20)  # exactly the 20 runs of the mask
        for count in (7, 20, 33, 90):
            with self.subTest(count=count):
                entries = glyph_masks.segments(mask, count)
                self.assertEqual(len(entries), count)
                # never anything outside the lettering
                self.assertTrue(self._covered(entries, 50) <= self._covered(full, 50))
        self.assertEqual(len({y for _, y in glyph_masks.segments(mask, 90)}), 16, "every lettered row is used")


class RepeatableDrawingTest(unittest.TestCase):
    def test_the_same_picture_is_drawn_twice_alike(self):
        for func, args in ((cards.face, ("classic", 12, 3)), (table.felt, table.FELTS[1])):
            with self.subTest(func.__name__):
                self.assertEqual(func(*args).tobytes(), func(*args).tobytes())

    def test_tens_are_drawn_without_the_condensed_face(self):
        saved, cache = dict(drawkit.FONT_FILES), dict(drawkit._font_cache)
        drawkit.FONT_FILES["condensed-bold"] = "no-such-face.ttf"
        drawkit._font_cache.clear()
        try:
            image = cards.face("big", 9, 0)
        finally:
            drawkit.FONT_FILES.update(saved)
            drawkit._font_cache.clear()
            drawkit._font_cache.update(cache)
        self.assertEqual(image.size, (cards.CARD_W, cards.CARD_H))
        # the index stays in the corner: nothing dark in the middle of the top edge
        top_middle = image.crop((cards.CARD_W // 2 - 10, 4, cards.CARD_W // 2 + 10, 30)).convert("L")
        self.assertGreater(min(top_middle.getdata()), 200)

    def test_face_names_follow_suit_order(self):
        self.assertEqual(cards.frame_name("big", 0, 0), "big-icon-A-4.png")
        self.assertEqual(cards.frame_name("classic", 9, 3), "classic-icon-10-1.png")
        names = {name for name, _, _ in cards.jobs() + four_colour.jobs()}
        self.assertTrue(set(check_assets.CARD_FRAMES) <= names)

    def test_the_four_colour_faces_give_each_suit_its_colour(self):
        self.assertEqual(len(four_colour.jobs()), 52)
        self.assertEqual(four_colour.jobs()[0][0], "four-colour-icon-A-4.png")
        for suit, colour in enumerate(four_colour.COLOURS):
            with self.subTest(suit=suit):
                image = four_colour.face(4, suit)
                # the middle of the big suit symbol
                pixel = image.getpixel((cards.CARD_W * 57 // 100, cards.CARD_H * 62 // 100))
                self.assertTrue(all(abs(a - b) < 60 for a, b in zip(pixel[:3], colour[:3])), (pixel, colour))
        # the usual styles keep their red and black afterwards
        pixel = cards.face("big", 4, 1).getpixel((cards.CARD_W * 57 // 100, cards.CARD_H * 62 // 100))
        self.assertLess(max(pixel[:3]), 80)


if __name__ == "__main__":
    unittest.main()
