#!/usr/bin/env bash
# Installs, builds, starts the local back-end service and opens the application.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
"$root/scripts/server-deps.sh"

port="${PORT:-4000}"
server_pid=""
if [ -f "$root/server/package.json" ]; then
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
        echo "A service already answers on port $port; using it."
    else
        log="${LUMIVO_SERVER_LOG:-$root/build/server.log}"
        # The development start shows the e-mailed codes at /outbox (this machine only).
        (cd "$root/server" && PORT="$port" LUMIVO_OUTBOX="${LUMIVO_OUTBOX:-1}" exec npm start --silent) >"$log" 2>&1 &
        server_pid=$!
        trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true' EXIT
        for _ in $(seq 1 100); do
            grep -q "ready on" "$log" 2>/dev/null && break
            sleep 0.1
        done
        echo "Local service on http://127.0.0.1:$port (log: $log, e-mails: http://127.0.0.1:$port/outbox)"
        grep -iE "demo|student|teacher|pro" "$log" | head -n 12 || true
    fi
fi
# The application talks to the service on the port used above (a variable set by the caller wins).
base="http://127.0.0.1:$port"
export LUMIVO_CONTENT_ENDPOINT="${LUMIVO_CONTENT_ENDPOINT:-$base/content}"
export LUMIVO_ACCOUNT_ENDPOINT="${LUMIVO_ACCOUNT_ENDPOINT:-$base/account}"
export LUMIVO_SCHOOL_ENDPOINT="${LUMIVO_SCHOOL_ENDPOINT:-$base/school}"
export LUMIVO_RESOURCE_SERVER="${LUMIVO_RESOURCE_SERVER:-$base}"
"$root/build/bin/LumivoMemory" "$@"
