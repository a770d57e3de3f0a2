#!/usr/bin/env python3
"""Worksheets printed from the command line, from the command to the closed file.

Starts the local service (server/, on a free port, fresh data folder, pictures drawn on first
request like a just-installed service), then runs the printing command N times for each case
and prints the median wall time, the largest peak resident memory of the runs, the file size,
its pages and the pictures embedded (distinct image objects, as pdfimages lists them).
Usage: bench/print_command.py build-release/bin/LumivoMemory [runs]
"""
import os
import re
import socket
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request

binary = os.path.abspath(sys.argv[1])
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
cases = [
    ("99 pages of random numbers", ["--print", "randomNumbers", "--pages", "99"], 3.0),
    ("20 pages of random images", ["--print", "randomImages", "--pages", "20"], 6.0),
    ("99 pages of abstract images", ["--print", "abstractImages", "--pages", "99"], 4.0),
]

with socket.socket() as probe:
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
work = tempfile.mkdtemp()
service_env = dict(os.environ, PORT=str(port), LUMIVO_DATA_DIR=os.path.join(work, "data"),
                   LUMIVO_QUIET="1", LUMIVO_PREWARM_IMAGES="0")
service = subprocess.Popen(["node", "src/main.js"], cwd=os.path.join(root, "server"),
                           env=service_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
base = f"http://127.0.0.1:{port}"
try:
    for _ in range(600):
        try:
            urllib.request.urlopen(base + "/outbox.json", timeout=1)
            break
        except OSError:
            time.sleep(0.1)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=work,
               LUMIVO_CONTENT_ENDPOINT=base + "/content", LUMIVO_ACCOUNT_ENDPOINT=base + "/account",
               LUMIVO_SCHOOL_ENDPOINT=base + "/school", LUMIVO_RESOURCE_SERVER=base)
    for name, arguments, target in cases:
        out = os.path.join(work, "sheet.pdf")
        times = []
        peak = 0
        for _ in range(runs):
            start = time.monotonic()
            with tempfile.TemporaryFile() as errors:
                run = subprocess.Popen([binary, *arguments, "--out", out], env=env,
                                       stdout=subprocess.DEVNULL, stderr=errors)
                _, status, usage = os.wait4(run.pid, 0)
                times.append(time.monotonic() - start)
                peak = max(peak, usage.ru_maxrss)  # kilobytes
                if os.waitstatus_to_exitcode(status) != 0:
                    errors.seek(0)
                    last = errors.read().decode(errors="replace").strip().splitlines()[-1:]
                    sys.exit(f"{name}: failed: {' '.join(last)}")
        info = subprocess.run(["pdfinfo", out], capture_output=True, text=True).stdout
        pages = re.search(r"Pages:\s+(\d+)", info).group(1)
        listing = subprocess.run(["pdfimages", "-list", out], capture_output=True, text=True).stdout
        objects = {tuple(line.split()[10:12]) for line in listing.splitlines()[2:]
                   if line.split()[2] == "image"}
        print(f"{name}: median {statistics.median(times):.2f} s (min {min(times):.2f}, "
              f"max {max(times):.2f}, {runs} runs; target {target:.0f} s), "
              f"peak {peak / 1024:.0f} MB, "
              f"{os.path.getsize(out) / 1e6:.1f} MB, {pages} pages, {len(objects)} pictures embedded")
finally:
    service.terminate()
    service.wait()
