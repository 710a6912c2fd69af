#!/usr/bin/python3
"""Builds every picture, sprite sheet and sound of the game into one resources folder.

    generate.py --out build/resources [--sources resources] [--jobs 2]

The folder is laid out under the game's search paths; see README.md.
"""

import argparse
import multiprocessing
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import avatars  # noqa: E402
import badges  # noqa: E402
import cards  # noqa: E402
import four_colour  # noqa: E402
import fun  # noqa: E402
import glyph_masks  # noqa: E402
import lobby  # noqa: E402
import packer  # noqa: E402
import sounds  # noqa: E402
import table  # noqa: E402
import widgets  # noqa: E402

PICTURE_MODULES = (cards, four_colour, table, badges, avatars, fun, widgets, lobby)
PACKAGE_DIR = "Resources-main/ipadhd"
SOUND_DIR = "Resources-main/sound"


def picture_jobs():
    jobs, seen = [], set()
    for module in PICTURE_MODULES:
        for name, func, args in module.jobs():
            if name in seen:
                raise SystemExit(f"picture {name} is made twice")
            seen.add(name)
            jobs.append((name, func, args))
    return jobs


def _draw(job):
    name, func, args = job
    image = func(*args)
    return name, image.mode, image.size, image.tobytes()


def _sound(name_and_folder):
    return sounds.make(*name_and_folder)


def _clear_generated(folder):
    """Old sheets would still be loaded by number, so remove every earlier output first."""
    if not os.path.isdir(folder):
        return
    for entry in os.listdir(folder):
        if entry.startswith("pack-") or entry.startswith("background-"):
            os.remove(os.path.join(folder, entry))


def _copy_tree(source, target):
    if os.path.isdir(source):
        shutil.copytree(source, target, dirs_exist_ok=True)


def copy_sources(sources, out):
    """Hand-written layouts and configuration from resources/. The game reads its fonts from the
    system (fonts-dejavu-core), so none are copied; an earlier build's copies are removed."""
    shutil.rmtree(os.path.join(out, "Resources-gen/fonts"), ignore_errors=True)
    if sources:
        _copy_tree(os.path.join(sources, "layouts"), os.path.join(out, "Resources-gen/scenes"))
        _copy_tree(os.path.join(sources, "configs"), os.path.join(out, "Resources-main/configs"))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True, help="resources folder to fill")
    parser.add_argument("--sources", help="the repository's resources/ folder (layouts, configs)")
    parser.add_argument("--jobs", type=int, default=2, help="worker processes")
    args = parser.parse_args()

    started = time.time()
    out = os.path.abspath(args.out)
    package = os.path.join(out, PACKAGE_DIR)
    sound_dir = os.path.join(out, SOUND_DIR)
    _clear_generated(package)
    os.makedirs(package, exist_ok=True)
    os.makedirs(sound_dir, exist_ok=True)

    jobs = picture_jobs()
    with multiprocessing.Pool(max(1, args.jobs)) as pool:
        # the long background tune starts first so it overlaps the pictures
        pending_sounds = pool.map_async(_sound, [(name, sound_dir) for name in reversed(list(sounds.SOUNDS))])
        drawn = pool.map(_draw, jobs, chunksize=4)
        pending_sounds.get()

    from PIL import Image

    frames = {}
    for name, mode, size, data in drawn:
        image = Image.frombytes(mode, size, data)
        if name.endswith(".jpg"):
            image.convert("RGB").save(os.path.join(package, name), quality=90, optimize=True)
        else:
            frames[name] = image
    count = packer.write_sheets(frames, package)
    auto = os.path.join(out, "Resources-gen/auto")
    os.makedirs(auto, exist_ok=True)
    glyph_masks.write(os.path.join(auto, "glyph-masks.json"))
    copy_sources(args.sources, out)
    print(f"assets: {len(frames)} frames in {count} sheet(s), {len(sounds.SOUNDS)} sounds, "
          f"{time.time() - started:.1f} s")


if __name__ == "__main__":
    main()
