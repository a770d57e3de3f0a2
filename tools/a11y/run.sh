#!/usr/bin/env bash
# Starts the program headless with accessibility on, on a session bus of its own, and prints
# its accessibility tree with tree.py (arguments are passed on, e.g. --press Student).
#   tools/a11y/run.sh [--language en-us|mn-mn|kk-mn] [--record FILE] [tree.py arguments]
# --record starts from a stored record (as the program keeps it on disk).
# Needs xvfb, dbus (dbus-run-session), at-spi2-core and python3-pyatspi.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
program="${LUMIVO_PROGRAM:-$root/build/bin/LumivoMemory}"
language=""
record=""
while [[ $# -gt 0 ]]; do
    case "$1" in
    --language) language="$2"; shift 2 ;;
    --record) record="$2"; shift 2 ;;
    *) break ;;
    esac
done
# A home of its own: the run leaves the user's stored record and settings alone.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
storage="$home/.local/share/LumivoMemory/storage"
mkdir -p "$storage"
[[ -z "$language" ]] || printf '%s' "$language" >"$storage/language.json"
[[ -z "$record" ]] || cp "$record" "$storage/persist%3Alumivo-memory.json"
# A runtime folder of its own too: the one-program-per-user lock lives there.
mkdir -p -m 700 "$home/runtime"
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config"
export XDG_RUNTIME_DIR="$home/runtime"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
    "$0" >"$HOME/program.log" 2>&1 &
    program=$!
    /usr/bin/python3 "'"$here"'/tree.py" "$@"
    status=$?
    [[ $status -eq 0 ]] || tail -20 "$HOME/program.log" >&2
    kill "$program" 2>/dev/null
    wait "$program" 2>/dev/null
    exit $status
' "$program" "$@"
