#!/usr/bin/env bash
# Installs what is missing, builds the application, starts the local back-end service and opens
# the application. The service this command started stops when the application ends.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" --app
"$root/scripts/server-deps.sh"

port="${PORT:-4000}"
base="http://127.0.0.1:$port"
server_pid=""
stop_service() {
    if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
        echo "The local service on port $port has stopped."
    fi
}
trap stop_service EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

if [ -f "$root/server/package.json" ]; then
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
        echo "A service already answers on port $port; using it (it keeps running afterwards)."
    else
        log="${LUMIVO_SERVER_LOG:-$root/build/server.log}"
        # node itself, not npm: the process to stop at the end is the service. The development
        # start shows the e-mailed codes at /outbox (this machine only).
        (cd "$root/server" && PORT="$port" LUMIVO_OUTBOX="${LUMIVO_OUTBOX:-1}" exec node src/main.js) >"$log" 2>&1 &
        server_pid=$!
        for _ in $(seq 1 100); do
            grep -q "ready on" "$log" 2>/dev/null && break
            kill -0 "$server_pid" 2>/dev/null || break
            sleep 0.1
        done
        if ! kill -0 "$server_pid" 2>/dev/null; then
            echo "The local service did not start; its log ($log) says:" >&2
            cat "$log" >&2
            exit 1
        fi
        echo "Local service on $base (log: $log, e-mails: $base/outbox)"
        grep -iE "demo|student|teacher|pro" "$log" | head -n 12 || true
    fi
fi
# Every address the application uses points at the service on the port above (a variable set by
# the caller wins).
export LUMIVO_CONTENT_ENDPOINT="${LUMIVO_CONTENT_ENDPOINT:-$base/content}"
export LUMIVO_ACCOUNT_ENDPOINT="${LUMIVO_ACCOUNT_ENDPOINT:-$base/account}"
export LUMIVO_SCHOOL_ENDPOINT="${LUMIVO_SCHOOL_ENDPOINT:-$base/school}"
export LUMIVO_RESOURCE_SERVER="${LUMIVO_RESOURCE_SERVER:-$base}"
export LUMIVO_UPDATE_ENDPOINT="${LUMIVO_UPDATE_ENDPOINT:-$base/lumivo-memory/stable/update-manifest.json}"
echo "Opening Lumivo Memory. To stop, close its window or press Ctrl+C here."
status=0
"$root/build/bin/LumivoMemory" "$@" || status=$?
exit "$status"
