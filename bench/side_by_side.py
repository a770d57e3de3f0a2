#!/usr/bin/env python3
"""Our headless picture of the home page against a headless browser drawing an equivalent page.

Runs the two commands in alternation (paired runs, so both see the same machine load) and
prints, for each, the median wall time, CPU time (user + system, every process of the run) and
peak memory (the largest sum of resident memory over the run's processes, sampled every 5 ms),
and the ratio ours / theirs.

Usage: bench/side_by_side.py BINARY ANCHOR_SCRIPT [pairs]
  e.g. bench/side_by_side.py build-release/bin/LumivoMemory ../shared/anchors/homepage/shot.sh 15
The anchor needs the chromium package.
"""
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time


def tree_rss_kb(session):
    """Sum of VmRSS of every process in the given session."""
    total = 0
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            if int(fields[3]) != session:  # field 6 of stat: the session id
                continue
            with open(f"/proc/{pid}/status") as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        total += int(line.split()[1])
        except (OSError, IndexError, ValueError):
            continue
    return total


def measure(command, env):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    peak = 0
    while process.poll() is None:
        peak = max(peak, tree_rss_kb(process.pid))
        time.sleep(0.005)
    wall = time.monotonic() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    if process.returncode != 0:
        raise SystemExit(f"{command[0]} failed with {process.returncode}")
    return wall * 1000, cpu * 1000, peak / 1024


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    binary, anchor = sys.argv[1], sys.argv[2]
    pairs = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    out = tempfile.mkdtemp()
    ours_cmd = [binary, "--snapshot", "/", "--out", f"{out}/ours.png", "--language", "en-us"]
    theirs_cmd = ["sh", anchor, f"{out}/anchor.png"]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    ours, theirs = [], []
    for i in range(pairs):
        # Alternate which goes first, so neither always meets a warmer cache.
        first, second = (ours_cmd, theirs_cmd) if i % 2 == 0 else (theirs_cmd, ours_cmd)
        a, b = measure(first, env), measure(second, env)
        ours.append(a if first is ours_cmd else b)
        theirs.append(b if first is ours_cmd else a)
    print(f"{pairs} pairs                wall (ms)   CPU (ms)   peak memory (MB)")
    columns = list(zip(*ours)), list(zip(*theirs))
    medians = [[statistics.median(c) for c in side] for side in columns]
    for name, m in (("ours", medians[0]), ("anchor", medians[1])):
        print(f"{name:<20} {m[0]:>10.0f} {m[1]:>10.0f} {m[2]:>18.1f}")
    ratio = [o / t for o, t in zip(medians[0], medians[1])]
    print(f"{'ours / anchor':<20} {ratio[0]:>10.3f} {ratio[1]:>10.3f} {ratio[2]:>18.3f}")


if __name__ == "__main__":
    main()
