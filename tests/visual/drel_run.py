"""Starts the game for the visual checks, one way for all of them.

Every check runs `drel` with no sound device, without the configuration or the test hooks of the
caller's environment (a check names its own), and with a data folder of its own. A frame is
drawn by Mesa without a display first (SDL's offscreen driver over EGL); where that cannot start,
under a virtual X server of its own (xvfb-run -a). `Display` is an X server of the check's own
for a real window that xdotool resizes and clicks.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

# The fallbacks of --config and --data-dir: a check's environment never inherits them (each check
# names its own).
HOOKS = ("DREL_CONFIG", "DREL_DATA_DIR")
# Large enough for every window size a check asks for.
XVFB_SCREEN = "-screen 0 2560x1440x24"


def drel_and_output(usage, subfolder=""):
    """DREL and OUTPUT_DIR from a check's command line, OUTPUT_DIR/subfolder made; without them
    the check's usage and exit."""
    if len(sys.argv) < 3:
        raise SystemExit(usage)
    out_dir = os.path.join(sys.argv[2], subfolder)
    os.makedirs(out_dir, exist_ok=True)
    return sys.argv[1], out_dir


def environment(extra=None, video="offscreen"):
    """The environment of one run: no sound device, none of HOOKS, SDL's video driver `video`
    (None: SDL's own choice, as under an X server), then `extra`."""
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    for name in HOOKS + ("SDL_VIDEODRIVER",):
        env.pop(name, None)
    if video:
        env["SDL_VIDEODRIVER"] = video
    env.update(extra or {})
    return env


def attempts(drel, args, extra_env=None):
    """(name, environment, command) of each way to draw: offscreen, then xvfb-run where it is
    installed."""
    yield "offscreen", environment(extra_env), [drel] + args
    if shutil.which("xvfb-run"):
        yield ("xvfb", environment(extra_env, video=None),
               ["xvfb-run", "-a", "-s", XVFB_SCREEN, drel] + args)


def run(drel, args, extra_env=None, timeout=240, made=None, quiet=False):
    """Runs drel with `args` each way until one exits 0 (and has written the file `made`, when
    named); that run's CompletedProcess, or None. A file `made` left by an earlier try is removed
    first. Prints each try's status and, for a failed one, the end of its output."""
    for name, env, command in attempts(drel, args, extra_env):
        if made and os.path.exists(made):
            os.remove(made)
        try:
            done = subprocess.run(command, env=env, timeout=timeout, capture_output=True,
                                  text=True)
        except subprocess.TimeoutExpired:
            print(f"{name}: drel did not finish in time")
            continue
        if done.returncode == 0 and (made is None or os.path.exists(made)):
            if not quiet:
                print(f"{name}: exit 0")
            return done
        print(f"{name}: exit {done.returncode}\n{done.stdout[-2000:]}{done.stderr[-2000:]}")
    return None


def screenshot(drel, out_png, args, after, data_dir=None, extra_env=None, timeout=240,
               quiet=False):
    """Takes one frame `after` seconds into a run with `args` into out_png, with a fresh data
    folder unless `data_dir` is given. True when the picture was written."""
    def take(folder):
        command = args + ["--screenshot", out_png, "--after", str(after), "--data-dir", folder]
        return run(drel, command, extra_env, timeout, made=out_png, quiet=quiet) is not None

    if data_dir:
        return take(data_dir)
    with tempfile.TemporaryDirectory(prefix="drel-visual-") as fresh:
        return take(fresh)


def count(image, box, test):
    """The pixels of `box` (left, top, right, bottom) that pass `test`."""
    return sum(1 for p in image.crop(box).getdata() if test(p))


class Display:
    """An Xvfb server of its own for the length of a `with` block, on the first free display
    number from DREL_XVFB_FIRST (default 61) on."""

    def __init__(self, screen):
        self.screen = screen

    def __enter__(self):
        first = int(os.environ.get("DREL_XVFB_FIRST", "61"))
        size = f"{self.screen[0]}x{self.screen[1]}x24"
        for number in range(first, first + 40):
            if os.path.exists(f"/tmp/.X{number}-lock"):
                continue
            self.server = subprocess.Popen(
                ["Xvfb", f":{number}", "-screen", "0", size, "-nolisten", "tcp"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            deadline = time.time() + 10
            while time.time() < deadline and self.server.poll() is None:
                if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                    self.name = f":{number}"
                    return self
                time.sleep(0.1)
            self.server.kill()
            self.server.wait()
        raise RuntimeError("no free display for Xvfb")

    def __exit__(self, *exc):
        self.server.terminate()
        self.server.wait(timeout=20)

    def start(self, drel, args, extra_env=None):
        """drel with `args` in a window on this display, its stderr piped."""
        env = environment(dict(extra_env or {}, DISPLAY=self.name), video=None)
        return subprocess.Popen([drel] + args, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True)
