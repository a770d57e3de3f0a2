#!/usr/bin/env bash
# Configures and builds into build/: everything (the application, its tests and benchmarks), or
# with --app only what running the application needs, shown as one progress line (compiler
# errors still appear in full).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LUMIVO_BUILD_DIR:-$root/build}"
jobs="${LUMIVO_BUILD_JOBS:-$(nproc)}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${LUMIVO_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
if [ "${1:-}" != "--app" ]; then
    cmake --build "$build" -j "$jobs"
    exit 0
fi

log="$build/build.log"
: >"$log"
show_progress() {
    local line
    while IFS= read -r line; do
        printf '%s\n' "$line" >>"$log"
        if [[ -t 1 && $line =~ ^\[([0-9]+)/([0-9]+)\]\  ]]; then
            printf '\r\033[KBuilding the application: step %s of %s' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
        fi
    done
    [ -t 1 ] && printf '\r\033[K'
    return 0
}
if ! cmake --build "$build" -j "$jobs" --target LumivoMemory 2>&1 | show_progress; then
    echo "The build failed:" >&2
    # Everything but the progress lines: the failing commands and every compiler message.
    grep -vE '^\[[0-9]+/[0-9]+\] ' "$log" >&2 || true
    exit 1
fi
steps="$(grep -oE '^\[[0-9]+/[0-9]+\] ' "$log" | tail -n 1 | tr -d '[] ' | cut -d/ -f2)"
if [ -z "$steps" ] || grep -q "no work to do" "$log"; then
    echo "The application is built and up to date."
else
    echo "Built the application ($steps steps; the whole output is in $log)."
fi
