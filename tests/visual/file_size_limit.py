#!/usr/bin/env python3
"""Under a file-size limit (ulimit -f) a write that does not fit fails; the game is not stopped.

usage: file_size_limit.py DREL

Runs `drel --table --screenshot F --after 0` with a 4 KiB limit on the files it writes: the
picture does not fit. Past the limit the kernel sends SIGXFSZ, which would end the game; instead
the write must fail, be named on stderr, the run end with status 1, and no partly written
temporary file be left in the data directory.
"""

import os
import resource
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import drel_run  # noqa: E402

LIMIT = 4096


def limit_file_size():
    resource.setrlimit(resource.RLIMIT_FSIZE, (LIMIT, resource.getrlimit(resource.RLIMIT_FSIZE)[1]))


def main():
    drel = sys.argv[1]
    with tempfile.TemporaryDirectory() as data_dir:
        picture = os.path.join(data_dir, "frame.png")
        env = drel_run.environment()
        done = subprocess.run([drel, "--table", "--screenshot", picture, "--after", "0",
                               "--data-dir", data_dir], env=env, timeout=300, capture_output=True,
                              text=True, preexec_fn=limit_file_size)
        print(f"exit {done.returncode}\n{done.stdout}{done.stderr}")
        failures = []
        if done.returncode == -signal.SIGXFSZ:
            failures.append("drel was stopped by SIGXFSZ")
        elif done.returncode != 1:
            failures.append(f"drel exited {done.returncode}, not 1")
        if "cannot write " + picture not in done.stderr:
            failures.append("the failed picture write is not reported")
        left = [name for name in os.listdir(data_dir) if ".tmp" in name]
        if left:
            failures.append(f"temporary files left behind: {left}")
        for failure in failures:
            print(failure)
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
