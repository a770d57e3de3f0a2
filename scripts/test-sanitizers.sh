#!/usr/bin/env bash
# Builds the tests with the address and undefined-behaviour sanitizers (the "asan" preset) and
# runs them. Installs what is missing first, as the test command does.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/server-deps.sh"
cd "$root"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)"
ctest --preset asan -j "$(nproc)"
