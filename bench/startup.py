#!/usr/bin/env python3
"""Cold start to the first painted home page, and idle resident memory.

Runs the release binary with --startup-probe on the offscreen platform N times and
prints the median time from process start to first paint, and the idle RSS.
Usage: bench/startup.py build-release/bin/LumivoMemory [runs]
"""
import os
import statistics
import subprocess
import sys
import time

binary = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
times, rss = [], []
for _ in range(runs):
    start = time.monotonic_ns()
    out = subprocess.run([binary, "--startup-probe"], env=env, capture_output=True, text=True,
                         timeout=30).stdout
    values = dict(line.split() for line in out.splitlines() if line.count(" ") == 1)
    times.append((int(values["first-paint-monotonic-ns"]) - start) / 1e6)
    rss.append(int(values["idle-rss-kb"]) / 1024)
print(f"first paint: median {statistics.median(times):.1f} ms "
      f"(min {min(times):.1f}, max {max(times):.1f}, {runs} runs)")
print(f"idle resident memory: median {statistics.median(rss):.1f} MB")
