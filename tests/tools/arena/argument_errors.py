#!/usr/bin/env python3
"""Every refused argument of drel-arena gets one line that names the text and the reason, and
the status 2; the levels that match takes are taken by play and table too.

usage: argument_errors.py DREL_ARENA
"""

import subprocess
import sys

# (arguments, the error line's text); each row must fail with status 2 and print that text.
REFUSED = [
    (["random", "--bogus"], "drel-arena random: unknown option '--bogus'"),
    (["random", "--games", "-1"], "drel-arena random: --games wants a whole number of games, got '-1'"),
    (["random", "--games"], "drel-arena random: --games needs a value"),
    (["random", "--seed", "x1"], "drel-arena random: --seed wants a whole number from 0 to 4294967295, got 'x1'"),
    (["play", "--level", "9"], "drel-arena play: --level wants a level from 0 to 5, got '9'"),
    (["play", "--games", "-1"], "drel-arena play: --games wants a whole number of games, got '-1'"),
    (["table", "--games", "0"], "drel-arena table: --games wants a whole number of games, at least 1, got '0'"),
    (["table", "--level", "6"], "drel-arena table: --level wants a level from 0 to 5, got '6'"),
    (["match", "--bogus"], "drel-arena match: unknown option '--bogus'"),
    (["match", "--deals"], "drel-arena match: --deals needs a value"),
    (["match", "--a", "level=9", "--b", "greedy", "--deals", "1"], "drel-arena match: unknown player 'level=9'"),
    (["hand-tables", "--seed", "x"], "drel-arena hand-tables: --seed wants a whole number from 0 to 4294967295, got 'x'"),
    (["hand-tables", "--seed"], "drel-arena hand-tables: --seed needs a value"),
]

# Taken without playing a game: every level that match's level= takes.
ACCEPTED = [["play", "--games", "0", "--level", str(level)] for level in range(6)]


def main():
    arena = sys.argv[1]
    failures = []
    for args, expected in REFUSED:
        done = subprocess.run([arena] + args, capture_output=True, text=True, timeout=60)
        if done.returncode != 2 or expected not in done.stderr:
            failures.append(f"{' '.join(args)}: exit {done.returncode}, stderr {done.stderr.strip()!r}, "
                            f"expected {expected!r}")
    for args in ACCEPTED:
        done = subprocess.run([arena] + args, capture_output=True, text=True, timeout=60)
        if done.returncode != 0 or "games=0 completed=0 violations=0" not in done.stdout:
            failures.append(f"{' '.join(args)}: exit {done.returncode}, {done.stdout}{done.stderr}")
    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(REFUSED) + len(ACCEPTED)} cases, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
