#!/usr/bin/env bash
# Installs, builds and runs every test: the application's (CTest) and the service's (node).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/server-deps.sh"
"$root/scripts/build.sh"

status=0
(cd "$root/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)") || status=1
if [ -f "$root/server/package.json" ]; then
    (cd "$root/server" && npm test) || status=1
fi
exit "$status"
