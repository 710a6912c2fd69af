#!/usr/bin/env python3
"""Holds the layers to their order: fails on an include that reaches up or sideways.

Every target makes the repository root an include folder, so the compiler lets any file include
any header; this check is what keeps the layers apart. It reads the #include lines of every
C++ file under the folders of LAYERS and prints each forbidden one as
    file:line: layer A may not include B
and exits 1 when there is any. With --graph it prints the layer-to-layer dependency graph (how
many includes each arrow stands for), with the arrows that run back up marked.

    python3 tests/layers/include_layers.py [--root DIR] [--graph] [--no-exceptions]
"""

import argparse
import os
import re
import sys

# The layers from the bottom up. Each: its name, the paths it holds (a folder, or a file path
# without its extension; the longest match wins) and the layers it may include besides itself.
# Standard and Debian library headers are open to all, except SDL and GL (see WINDOW_HEADERS).
LAYERS = [
    ("rules/core", ["rules/core"], []),
    ("search", ["search"], ["rules/core"]),
    ("rules/drel", ["rules/drel"], ["rules/core", "search"]),
    # The game control drives the rules and the search; they know nothing of it.
    ("control/core", ["control/core"], ["rules/core"]),
    ("control/drel", ["control/drel"], ["rules/core", "search", "rules/drel", "control/core"]),
    ("plugin-kit", ["platform/plugin-kit"], []),
    # The engine knows nothing of the game.
    ("stage", ["platform/stage"], []),
    ("zo", ["libraries/zo-library"], ["stage"]),
    # The app, from its configuration up to the application object.
    ("app/config", ["Classes/Config", "Classes/LaunchOptions"], ["stage"]),
    ("app/Utility", ["Classes/Utility"], ["stage", "app/config"]),
    ("app/components", ["Classes/components"],
     ["rules/core", "rules/drel", "stage", "zo", "app/config", "app/Utility"]),
    ("app/plugin", ["Classes/plugin"], ["plugin-kit", "stage"]),
    ("app/services", ["Classes/services"],
     ["plugin-kit", "stage", "app/config", "app/Utility", "app/components", "app/plugin"]),
    ("app/common", ["Classes/common"],
     ["rules/core", "rules/drel", "control/core", "control/drel", "stage", "zo", "app/config",
      "app/Utility", "app/components", "app/services"]),
    ("app/settings-scene", ["Classes/interfaces/settings-scene"],
     ["stage", "zo", "app/config", "app/Utility", "app/components", "app/services",
      "app/common"]),
    # The lobby and the table are siblings: neither includes the other.
    ("app/home-scene", ["Classes/interfaces/home-scene"],
     ["rules/core", "rules/drel", "control/core", "control/drel", "stage", "zo", "plugin-kit",
      "app/config", "app/Utility", "app/components", "app/plugin", "app/services", "app/common",
      "app/settings-scene"]),
    ("app/game-scene", ["Classes/interfaces/game-scene"],
     ["rules/core", "rules/drel", "control/core", "control/drel", "stage", "zo", "plugin-kit",
      "app/config", "app/Utility", "app/components", "app/plugin", "app/services", "app/common",
      "app/settings-scene"]),
    ("app/GameApp", ["Classes/GameApp", "Classes/AppBootstrap", "Classes/AppNavigation"],
     ["rules/core", "rules/drel", "control/core", "control/drel", "stage", "zo", "plugin-kit",
      "app/config", "app/Utility", "app/components", "app/plugin", "app/services", "app/common",
      "app/settings-scene", "app/home-scene", "app/game-scene"]),
    # The gallery of widgets and dialogs, started instead of the game by its own option.
    ("app/showcase", ["Classes/showcase"],
     ["rules/core", "rules/drel", "control/core", "control/drel", "stage", "zo", "plugin-kit",
      "app/config", "app/Utility", "app/components", "app/plugin", "app/services", "app/common",
      "app/settings-scene", "app/home-scene", "app/game-scene", "app/GameApp"]),
    # The shell sits on top: it starts the app and plugs the window and audio into stage.
    ("desktop", ["platform/desktop"],
     ["rules/core", "search", "rules/drel", "control/core", "control/drel", "plugin-kit", "stage",
      "zo", "app/config", "app/Utility", "app/components", "app/plugin", "app/services",
      "app/common", "app/settings-scene", "app/home-scene", "app/game-scene", "app/GameApp",
      "app/showcase"]),
    # Tools and measurements drive the game headless: everything but the shell.
    ("tools", ["tools", "bench"],
     ["rules/core", "search", "rules/drel", "control/core", "control/drel", "plugin-kit", "stage",
      "zo", "app/config", "app/Utility", "app/components", "app/plugin", "app/services",
      "app/common", "app/settings-scene", "app/home-scene", "app/game-scene", "app/GameApp",
      "app/showcase"]),
    ("tests", ["tests"], ["*"]),
    # The shell's own tests drive SDL directly.
    ("tests/desktop", ["tests/desktop"], ["*"]),
]

# Only these layers may include the window, input and GL headers.
WINDOW_LAYERS = {"desktop", "tests/desktop"}
WINDOW_HEADERS = re.compile(r"^(SDL[^/]*\.h|SDL2/|GL/|GLES\d*/|EGL/|KHR/|epoxy/)")

# Includes that break the order today, each to be mended by the change its comment names:
# (including file, included file, why it is still there).
KNOWN_EXCEPTIONS = [
]

SOURCE_SUFFIXES = (".cpp", ".hpp", ".h", ".cc", ".inl", ".ipp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SKIPPED_FOLDERS = {"build", "node_modules"}


def layer_index():
    """Maps every path of the table to its layer's name, longest paths first."""
    entries = [(path, name) for name, paths, _ in LAYERS for path in paths]
    return sorted(entries, key=lambda entry: len(entry[0]), reverse=True)


def layer_of(path, index):
    stem = os.path.splitext(path)[0]
    for prefix, name in index:
        if stem == prefix or path.startswith(prefix + "/"):
            return name
    return None


def source_files(root, index):
    tops = sorted({path.split("/")[0] for _, paths, _ in LAYERS for path in paths})
    for top in tops:
        start = os.path.join(root, top)
        if os.path.isfile(start):
            continue
        for folder, subfolders, files in os.walk(start):
            subfolders[:] = sorted(d for d in subfolders
                                   if not d.startswith(".") and d not in SKIPPED_FOLDERS)
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    path = os.path.relpath(os.path.join(folder, name), root)
                    if layer_of(path, index):
                        yield path


def includes(root, path):
    """Yields (line number, included path from the root or None, the text as written, is system)."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            found = INCLUDE.match(line)
            if not found:
                continue
            written = found.group(2)
            if found.group(1) == "<":
                yield number, None, written, True
                continue
            beside = os.path.normpath(os.path.join(os.path.dirname(path), written))
            if os.path.isfile(os.path.join(root, written)):
                yield number, written, written, False
            elif os.path.isfile(os.path.join(root, beside)):
                yield number, beside, written, False
            else:
                yield number, None, written, False


def scan(root, exceptions=True):
    """The violations (as printed lines) and the graph's arrows with their include counts."""
    index = layer_index()
    allowed = {name: set(below) for name, _, below in LAYERS}
    order = {name: rank for rank, (name, _, _) in enumerate(LAYERS)}
    known = {(source, target) for source, target, _ in KNOWN_EXCEPTIONS} if exceptions else set()
    violations, arrows, used_exceptions = [], {}, set()
    for path in source_files(root, index):
        layer = layer_of(path, index)
        for number, target, written, system in includes(root, path):
            if WINDOW_HEADERS.match(written) and layer not in WINDOW_LAYERS:
                violations.append(f"{path}:{number}: layer {layer} may not include {written}")
                continue
            other = layer_of(target, index) if target else None
            if other is None or other == layer:
                continue
            arrows[(layer, other)] = arrows.get((layer, other), 0) + 1
            if "*" in allowed[layer] or other in allowed[layer]:
                continue
            if (path, target) in known:
                used_exceptions.add((path, target))
                continue
            violations.append(f"{path}:{number}: layer {layer} may not include {other}")
    stale = [f"{source}: the known exception for {target} is mended; drop it from the list"
             for source, target in sorted(known - used_exceptions)]
    return violations + stale, arrows, order


def print_graph(arrows, order, allowed):
    for (source, target), count in sorted(arrows.items(),
                                          key=lambda a: (-order[a[0][0]], -order[a[0][1]])):
        back = "" if "*" in allowed[source] or target in allowed[source] else "  (runs back up)"
        print(f"{source} -> {target}  {count}{back}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    parser.add_argument("--graph", action="store_true", help="print the layer graph")
    parser.add_argument("--no-exceptions", action="store_true",
                        help="report the known exceptions as violations too")
    arguments = parser.parse_args()
    root = os.path.abspath(arguments.root)
    violations, arrows, order = scan(root, not arguments.no_exceptions)
    if arguments.graph:
        print_graph(arrows, order, {name: set(below) for name, _, below in LAYERS})
    for line in violations:
        print(line)
    sys.stdout.flush()
    if violations:
        print(f"{len(violations)} include(s) break the layers", file=sys.stderr)
    return 1 if violations else 0


if __name__ == "__main__":
    sys.exit(main())
