#!/usr/bin/python3
"""Checks the install of the game from a build folder.

    install_check.py staged BUILD_DIR APP_ID   # cmake --install into a temporary prefix
    install_check.py deb BUILD_DIR APP_ID      # cpack -G DEB, then dpkg-deb and lintian on it

Exits 77 (a skip for ctest) when a tool the check needs is not installed.
"""

import gzip
import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
ICON_SIZES = ("48x48", "64x64", "128x128", "256x256")


def need(*tools):
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        print(f"skipped: {', '.join(missing)} not installed")
        sys.exit(SKIP)


def expected_files(app_id):
    files = ["games/drel", "share/drel/Resources-main/ipadhd/pack-0.plist",
             "share/drel/Resources-main/ipadhd/pack-0.png", "share/drel/Resources-main/ipadhd/background-0.jpg",
             "share/drel/Resources-main/sound/button_click.mp3",
             "share/drel/Resources-main/configs/app.json",
             f"share/applications/{app_id}.desktop", f"share/metainfo/{app_id}.metainfo.xml",
             f"share/icons/hicolor/scalable/apps/{app_id}.svg", "share/man/man6/drel.6.gz",
             "share/doc/drel/copyright", "share/doc/drel/changelog.gz"]
    files += [f"share/icons/hicolor/{size}/apps/{app_id}.png" for size in ICON_SIZES]
    return files


def bundled_fonts(paths):
    """The game reads its fonts from the system (fonts-dejavu-core); a copy is a bundled font."""
    return [p for p in paths if p.lower().endswith((".ttf", ".otf"))]


def run(command, **kwargs):
    result = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if result.returncode != 0:
        print(f"FAIL: {' '.join(command)} exited {result.returncode}\n{result.stdout}{result.stderr}")
        sys.exit(1)
    return result.stdout


def staged(build, app_id):
    need("cmake", "desktop-file-validate", "appstreamcli")
    problems = []
    with tempfile.TemporaryDirectory(prefix="drel-install-") as tmp:
        prefix = os.path.join(tmp, "prefix")
        run(["cmake", "--install", build, "--prefix", prefix])
        for path in expected_files(app_id):
            if not os.path.isfile(os.path.join(prefix, path)):
                problems.append(f"missing {path}")
        extra = sorted(set(os.listdir(prefix)) - {"games", "share"})
        extra += sorted(set(os.listdir(os.path.join(prefix, "games"))) - {"drel"})
        if extra:
            problems.append(f"the install holds more than the game: {extra}")
        installed = [os.path.join(top, name) for top, _, names in os.walk(prefix) for name in names]
        for font in bundled_fonts(installed):
            problems.append(f"a bundled font: {os.path.relpath(font, prefix)}")
        if os.path.exists(os.path.join(prefix, "share/drel/contact-sheet.png")):
            problems.append("the contact sheet (a build check) was installed")
        entry = os.path.join(prefix, "share/applications", f"{app_id}.desktop")
        with open(entry, encoding="utf-8") as f:
            text = f.read()
        if f"Exec={prefix}/games/drel" not in text:
            problems.append("the menu entry does not start the installed binary")
        for key in ("Name[vi]=", "Comment[vi]=", "Categories=Game;CardGame;", f"Icon={app_id}"):
            if key not in text:
                problems.append(f"the menu entry lacks {key}")
        run(["desktop-file-validate", entry])
        run(["appstreamcli", "validate", "--no-net", os.path.join(prefix, "share/metainfo", f"{app_id}.metainfo.xml")])
        # Started from elsewhere, the installed binary finds its own resources.
        data = os.path.join(tmp, "data")
        shot = os.path.join(tmp, "shot.png")
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
        result = subprocess.run([os.path.join(prefix, "games/drel"), "--screenshot", shot, "--after", "0",
                                 "--data-dir", data], cwd="/", env=env, capture_output=True, text=True)
        if result.returncode != 0 or not os.path.isfile(shot):
            problems.append(f"the installed drel did not start from /: {result.stderr[-400:]}")
        elif "has no generated pictures" in result.stderr:
            problems.append("the installed drel did not find its resources")
    return problems


def deb(build, app_id):
    need("cpack", "dpkg-deb", "dpkg-shlibdeps")
    problems = []
    with tempfile.TemporaryDirectory(prefix="drel-deb-") as tmp:
        run(["cpack", "-G", "DEB", "-B", tmp, "--config", os.path.join(build, "CPackConfig.cmake")])
        packages = [p for p in os.listdir(tmp) if p.endswith(".deb")]
        if len(packages) != 1:
            return [f"expected one package, found {packages}"]
        package = os.path.join(tmp, packages[0])
        listing = run(["dpkg-deb", "-c", package])
        names = {line.split()[-1].lstrip(".") for line in listing.splitlines() if line.strip()}
        for path in expected_files(app_id):
            if f"/usr/{path}" not in names:
                problems.append(f"the package lacks /usr/{path}")
        for font in bundled_fonts(names):
            problems.append(f"the package bundles the font {font}")
        depends = [d.strip().split()[0] for d in run(["dpkg-deb", "-f", package, "Depends"]).split(",")]
        # libgl1 and libegl1 provide libGL.so.1 and libEGL.so.1, which libepoxy opens at run time.
        for needed in ("libsdl2-2.0-0", "libc6", "libgl1", "libegl1", "libgl1-mesa-dri", "fonts-dejavu-core"):
            if needed not in depends:
                problems.append(f"the package does not depend on {needed}: {depends}")
        problems += changelog_problems(package, tmp)
        problems += lintian_problems(package)
    return problems


def changelog_problems(package, tmp):
    """The changelog's latest entry is the package's version."""
    version = run(["dpkg-deb", "-f", package, "Version"]).strip()
    unpacked = os.path.join(tmp, "unpacked")
    run(["dpkg-deb", "-x", package, unpacked])
    with gzip.open(os.path.join(unpacked, "usr/share/doc/drel/changelog.gz"), "rt", encoding="utf-8") as f:
        first = f.readline()
    if not first.startswith(f"drel ({version})"):
        return [f"the changelog starts at '{first.strip()}', the package is version {version}"]
    return []


def lintian_problems(package):
    """Errors and warnings of lintian (informational tags are allowed); none when it is missing."""
    if shutil.which("lintian") is None:
        print("lintian not installed: the package's own check is skipped")
        return []
    result = subprocess.run(["lintian", "--tag-display-limit", "0", package], capture_output=True, text=True)
    tags = [line for line in result.stdout.splitlines() if line.startswith(("E:", "W:"))]
    return [f"lintian: {tag}" for tag in tags]


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("staged", "deb"):
        raise SystemExit(__doc__)
    kind, build, app_id = sys.argv[1:]
    problems = staged(build, app_id) if kind == "staged" else deb(build, app_id)
    for p in problems:
        print("FAIL:", p)
    print(f"{kind} install: {len(problems)} problem(s)")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
