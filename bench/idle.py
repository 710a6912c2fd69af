#!/usr/bin/python3
"""Idle benchmark of the desktop game: what a game that waits for its player costs.

    bench/idle.py [--binary build/bin/drel] [--display 41] [--wait 8] [--span 10] [--runs 1]

Starts its own X server (Xvfb, 1280x720) and, for each case, the game in a real window of that
size with a fresh data folder; waits WAIT seconds, then reports the game's processor use over the
next SPAN seconds (user + system time from /proc, in percent of one core) and its resident
memory. The cases:

    lobby           the lobby on a first start (the daily reward shows over it)
    lobby_reward    the lobby after the reward was collected (Enter on the reward dialog)
    table           a new table waiting for the human's first move (--table --seed 5)
    results         the results panel after one game played by the computer (--autoplay)

With --runs N each case is measured N times and the lowest processor figure is kept (other
programs on the machine only ever add to it). The last line reads
`lobby_cpu_pct=.. table_cpu_pct=.. results_cpu_pct=.. table_rss_mib=..` (the lobby's figure is
the busier of its two cases).
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
PAGE_SIZE = os.sysconf("SC_PAGE_SIZE")
RESULTS_LINE = "the results stay on screen"


def processor_seconds(pid):
    with open(f"/proc/{pid}/stat", encoding="ascii") as f:
        # The command name may hold spaces; the fields after it are fixed.
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def resident_mib(pid):
    with open(f"/proc/{pid}/statm", encoding="ascii") as f:
        return int(f.read().split()[1]) * PAGE_SIZE / (1 << 20)


class XServer:
    def __init__(self, display):
        if not shutil.which("Xvfb"):
            raise SystemExit("idle: Xvfb is not installed (scripts/setup installs it)")
        self.display = f":{display}"
        if os.path.exists(f"/tmp/.X11-unix/X{display}"):
            raise SystemExit(f"idle: display {self.display} is taken; choose another --display")
        self.process = subprocess.Popen(
            ["Xvfb", self.display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{display}"):
                return
            time.sleep(0.05)
        raise SystemExit(f"idle: Xvfb did not start on {self.display}")

    def close(self):
        self.process.terminate()
        self.process.wait()


class Game:
    def __init__(self, binary, display, folder, extra):
        self.env = dict(os.environ, DISPLAY=display)
        self.env.pop("SDL_VIDEODRIVER", None)
        self.log_path = os.path.join(folder, "drel.log")
        self.log = open(self.log_path, "w", encoding="utf-8")
        command = [binary, "--data-dir", os.path.join(folder, "data"), "--size", "1280x720",
                   "--lang", "en"] + extra
        self.process = subprocess.Popen(command, env=self.env, stdout=self.log,
                                        stderr=subprocess.STDOUT)

    def alive(self):
        return self.process.poll() is None

    def log_has(self, text):
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return text in f.read()

    def press(self, key):
        windows = subprocess.run(["xdotool", "search", "--pid", str(self.process.pid)],
                                 env=self.env, capture_output=True, text=True).stdout.split()
        if not windows:
            raise SystemExit("idle: the game's window was not found")
        subprocess.run(["xdotool", "windowfocus", "--sync", windows[0], "key", key], env=self.env,
                       check=True)

    def measure(self, span):
        pid = self.process.pid
        before = processor_seconds(pid)
        started = time.monotonic()
        time.sleep(span)
        used = processor_seconds(pid) - before
        return 100.0 * used / (time.monotonic() - started), resident_mib(pid)

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.log.close()


def run_case(name, args, display):
    extra = {"lobby": [], "lobby_reward": [], "table": ["--table", "--seed", "5"],
             "results": ["--table", "--seed", "5", "--autoplay", "--autoplay-games", "1"]}[name]
    with tempfile.TemporaryDirectory(prefix="drel-idle-") as folder:
        game = Game(args.binary, display, folder, extra)
        try:
            if name == "lobby_reward":
                # The reward dialog opens a second after the lobby; Enter collects it.
                time.sleep(4)
                game.press("Return")
            if name == "results":
                deadline = time.monotonic() + args.game_timeout
                while not game.log_has(RESULTS_LINE):
                    if not game.alive() or time.monotonic() > deadline:
                        raise SystemExit("idle: the autoplayed game did not reach its results")
                    time.sleep(0.5)
            time.sleep(args.wait)
            if not game.alive():
                raise SystemExit(f"idle: the game ended early in case {name}; see its log")
            return game.measure(args.span)
        finally:
            game.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default="build/bin/drel")
    parser.add_argument("--display", type=int, default=41)
    parser.add_argument("--wait", type=float, default=8.0)
    parser.add_argument("--span", type=float, default=10.0)
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--game-timeout", type=float, default=600.0)
    parser.add_argument("--cases", default="lobby,lobby_reward,table,results")
    args = parser.parse_args()
    if args.runs < 1:
        raise SystemExit("idle: --runs must be at least 1")
    cases = args.cases.split(",")
    server = XServer(args.display)
    results = {}
    try:
        for name in cases:
            runs = [run_case(name, args, server.display) for _ in range(args.runs)]
            cpu = min(r[0] for r in runs)
            rss = min(r[1] for r in runs)
            results[name] = (cpu, rss)
            spread = " ".join(f"{r[0]:.1f}" for r in runs)
            print(f"{name:14} cpu {cpu:7.1f} % of one core (runs: {spread})  resident {rss:6.1f} MiB",
                  flush=True)
    finally:
        server.close()
    figures = []
    # The lobby's figure is the busier of its two cases.
    lobby = [results[name][0] for name in ("lobby", "lobby_reward") if name in results]
    if lobby:
        figures.append(f"lobby_cpu_pct={max(lobby):.1f}")
    for name in ("table", "results"):
        if name in results:
            figures.append(f"{name}_cpu_pct={results[name][0]:.1f}")
    if "table" in results:
        figures.append(f"table_rss_mib={results['table'][1]:.1f}")
    print(" ".join(figures))


if __name__ == "__main__":
    sys.exit(main())
