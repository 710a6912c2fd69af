#!/usr/bin/env python3
"""Shards of a match merge into the same summary as one run over the same deals.

usage: match_shards.py DREL_ARENA

Plays one match of untimed players whole and as three shards written with --out, and checks
that merge prints the whole run's counts and last line exactly; that a shard given twice or a
shard of another match is refused; and that --stop ends a match whose sign is plain at the
first look, long before its deals run out.
"""

import os
import subprocess
import sys
import tempfile

MATCH = ["match", "--a", "greedy", "--b", "level=1", "--deals", "90", "--seed", "17"]


def run(arena, *args):
    done = subprocess.run([arena, *args], capture_output=True, text=True, timeout=300)
    return done.returncode, done.stdout.strip().splitlines(), done.stderr


def main():
    arena = sys.argv[1]
    failures = []
    code, whole, _ = run(arena, *MATCH)
    if code != 0:
        failures.append(f"the whole match exited {code}")
    with tempfile.TemporaryDirectory() as folder:
        shards = [os.path.join(folder, f"shard{k}.txt") for k in (1, 2, 3)]
        for k, path in enumerate(shards, start=1):
            code, _, error = run(arena, *MATCH, "--shard", f"{k}/3", "--out", path)
            if code != 0:
                failures.append(f"shard {k}/3 exited {code}: {error}")
        code, merged, error = run(arena, "merge", *shards)
        print("whole: ", whole[0], "|", whole[-1])
        print("merged:", " | ".join(merged))
        if code != 0 or merged[-1] != whole[-1] or merged[0] != whole[0]:
            failures.append(f"merge differs from the whole run ({code}, {error})")
        code, _, _ = run(arena, "merge", shards[0], shards[0])
        if code == 0:
            failures.append("a shard given twice was pooled")
        other = os.path.join(folder, "other.txt")
        run(arena, "match", "--a", "greedy", "--b", "level=1", "--deals", "90", "--seed", "18",
            "--shard", "1/3", "--out", other)
        code, _, _ = run(arena, "merge", shards[1], other)
        if code == 0:
            failures.append("a shard of another match was pooled")
    code, stopped, _ = run(arena, "match", "--a", "greedy", "--b", "random", "--deals", "5000",
                           "--seed", "3", "--stop", "0.01")
    print("stopped:", " | ".join(stopped))
    if code != 0 or "stopped_after=50 " not in stopped[-2] + " " or "deals=50 " not in stopped[0]:
        failures.append("greedy against random did not stop at the first look")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
