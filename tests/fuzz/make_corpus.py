#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into tests/fuzz/corpus/.

usage: make_corpus.py DREL_ARENA SHEET_PLIST

The saved games are real ones: states logged by `drel-arena random --log` at the deal, during
play and at the end. The save files hold such games with the usual keys; the property lists are
a cut of a generated sprite sheet and small lists of every type in both forms; the layouts use
every feature of the layout format, and a few are the game's own. Run again after a change of the stored forms.
"""

import datetime
import json
import os
import plistlib
import random
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")
FILE_KEY = "Uz1PgrFsZffvmw9FjCZ1HqLxpiHaij4d55zue9sC9Zw1"


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode()
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def saved_games(arena):
    with tempfile.TemporaryDirectory() as tmp:
        log = os.path.join(tmp, "games.jsonl")
        subprocess.run([arena, "random", "--games", "6", "--seed", "20240601", "--log", log],
                       check=True, capture_output=True)
        with open(log) as lines:
            moves = [json.loads(line) for line in lines]
    games = {}
    for move in moves:
        games.setdefault(move["game"], []).append(move)
    picked = []
    for game in games.values():
        # The deal, a few positions in play, and the end.
        for index in sorted({0, 1, len(game) // 3, len(game) // 2, 2 * len(game) // 3}):
            picked.append(game[index]["before"])
        picked.append(game[-1]["after"])
    return picked


def compact(value):
    return json.dumps(value, separators=(",", ":"), sort_keys=True)


def encode(text):
    data = text.encode()
    return "".join(f"{b ^ ord(FILE_KEY[i % len(FILE_KEY)]):02x}" for i, b in enumerate(data))


def state_corpus(games):
    for i, game in enumerate(games):
        write("state-load", f"game-{i:02d}.json", compact(game))


def save_file_corpus(games):
    base = {"0": "3", "1": "1", "2": "0", "3": "2", "4": "1", "5": "1", "6": "0", "7": "2",
            "8": "0", "9": "12", "11": "4", "12___1": "731000", "12___2": "50000",
            "12___3": "1200", "13": "1.0.0", "14": "3", "15": "1800000000", "16": "0",
            "17___1": "5", "17___2": "1", "17___3": "9", "27": "1", "32": "0", "33": "3",
            "34": "1799990000", "35": "0", "36": "41", "37": "2"}
    for i, game in enumerate(games[::3]):
        document = dict(base, **{"12___0": str(50000 + 7000 * i), "26": compact(game)})
        text = compact(document)
        # Mode 2: the target signs the money and the game; mode 1: unsigned; mode 0: raw file.
        write("save-file", f"signed-{i:02d}", b"\x02" + text.encode())
        if i % 2 == 0:
            write("save-file", f"plain-{i:02d}", b"\x01" + text.encode())
    write("save-file", "raw-small", b"\x00" + encode(compact(base)).encode())
    write("save-file", "raw-empty-object", b"\x00" + encode("{}").encode())
    write("save-file", "signed-money-only", b"\x02" + compact({"12___0": "123456789"}).encode())


def property_list_corpus(sheet):
    with open(sheet, "rb") as source:
        full = plistlib.load(source)
    frames = dict(list(full["frames"].items())[:4])
    cut = {"frames": frames, "metadata": full.get("metadata", {})}
    samples = {
        "sheet": cut,
        "scalars": {"int": 7, "negative": -123456789012, "real": 2.5, "yes": True, "no": False,
                    "text": "Chơi ngay", "empty": ""},
        "nested": {"a": [1, [2, [3, {"b": [4.0, "five"]}]]], "c": {}},
        "array": ["x", 1, 2.0, False, [], {}],
        "data-date": {"data": b"\x00\x01\xfe\xff", "when": datetime.datetime(2024, 6, 1, 12)},
    }
    for name, value in samples.items():
        write("property-list", f"{name}.xml", plistlib.dumps(value, fmt=plistlib.FMT_XML))
        write("property-list", f"{name}.bin", plistlib.dumps(value, fmt=plistlib.FMT_BINARY))


LAYOUTS = {
    "node": {"version": 1, "root": {"class": "Node", "name": "n",
                                    "properties": {"position": [10, 20], "tag": 3}}},
    "home": {"version": 1, "root": {
        "class": "Widget", "name": "home", "properties": {"contentSize": [480, 320]},
        "children": [
            {"class": "Button", "name": "playButton", "member": "buttonPlay",
             "callback": "onPlayButtonPressed",
             "properties": {"position": [240, 60], "normalSpriteFrame": "btn-play.png",
                            "pressedActionEnabled": True, "zoomScale": -0.1,
                            "titleText": "Chơi ngay"},
             "custom": {"multilingual_key": "key_play"}},
            {"include": "fuzz/Part", "properties": {"position": [240, 200]}}]}},
    "properties": {"root": {"class": "Node", "properties": {
        "anchorPoint": [0.5, 0.5], "scale": 2, "scaleX": 0.5, "rotation": 45, "visible": False,
        "opacity": 128, "color": "#FF8000", "zOrder": -2, "contentSize": [1, 1],
        "cascadeOpacityEnabled": True, "percentPosition": [0.5, 0.25]}}},
    "sprite": {"root": {"class": "Sprite", "properties": {"spriteFrame": "card-back.png",
                                                          "flippedX": True}}},
    "scale9": {"root": {"class": "Scale9Sprite", "properties": {
        "spriteFrame": "panel.png", "capInsets": [4, 4, 8, 8], "preferredSize": [200, 80]}}},
    "label": {"root": {"class": "Label", "properties": {
        "text": "Xin chào", "fontSize": 24, "fontName": "DejaVuSans.ttf",
        "horizontalAlignment": "center", "dimensions": [200, 40], "outlineColor": "#000000",
        "outlineSize": 2, "shadowColor": "#202020", "shadowOffset": [2, -2],
        "overflow": "shrink"}}},
    "text": {"root": {"class": "Text", "properties": {"text": "99", "fontSize": 18,
                                                      "textColor": "#FFFFFF"}}},
    "layer": {"root": {"class": "LayerColor", "properties": {"color": "#000000",
                                                             "opacity": 160}}},
    "slider": {"root": {"class": "Slider", "eventCallback": "onSlide",
                        "properties": {"percent": 40, "maxPercent": 200, "barSpriteFrame": "bar.png",
                                       "progressBarSpriteFrame": "bar-full.png",
                                       "ballNormalSpriteFrame": "ball.png"}}},
    "scroll": {"root": {"class": "ScrollView", "properties": {
        "contentSize": [300, 200], "innerContainerSize": [300, 900], "direction": "vertical",
        "bounceEnabled": True},
        "children": [{"class": "Node", "name": f"row{i}", "properties": {"position": [0, i * 90]}}
                     for i in range(4)]}},
    "include-twice": {"root": {"class": "Node", "children": [
        {"include": "fuzz/Twice", "name": "both"},
        {"include": "fuzz/Part", "class": "Sprite", "member": "card"}]}},
    "include-loop": {"root": {"class": "Node", "children": [{"include": "fuzz/Input"}]}},
    "missing-include": {"root": {"class": "Node", "children": [{"include": "fuzz/Nowhere"}]}},
    "unknown-class": {"root": {"class": "NoSuchClass"}},
    "bad-field": {"root": {"class": "Node", "children": [{"class": "Node", "colour": 1}]}},
    "deep": None,
}


# Layouts of the game itself (their includes are found on the fuzz target's search path).
GAME_LAYOUTS = ["game-scene-drel/GameScene", "game-scene-drel/UserSeat", "game-scene-drel/Deck",
                "home-scene/HomeScene", "common/BettingDialog", "settings-dialog/SettingsDialog"]


def layout_corpus():
    layouts = os.path.join(HERE, "..", "..", "resources", "layouts")
    for name in GAME_LAYOUTS:
        with open(os.path.join(layouts, name + ".json"), "rb") as source:
            write("layout", "game-" + os.path.basename(name) + ".json", source.read())
    for name, document in LAYOUTS.items():
        if document is None:
            inner = {"class": "Node"}
            for _ in range(20):
                inner = {"class": "Node", "children": [inner]}
            document = {"root": inner}
        write("layout", f"{name}.json", json.dumps(document, ensure_ascii=False, indent=1))


def main():
    arena, sheet = sys.argv[1], sys.argv[2]
    random.seed(1)
    games = saved_games(arena)
    state_corpus(games)
    save_file_corpus(games)
    property_list_corpus(sheet)
    layout_corpus()


if __name__ == "__main__":
    main()
