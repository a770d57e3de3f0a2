#!/usr/bin/env bash
# Fuzzes the sign-in link reader with libFuzzer (clang) under the address and undefined-behaviour
# sanitizers. Usage: tools/fuzz/run.sh [seconds, default 600]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-600}"
work="$(mktemp -d)"
qt_flags="$(pkg-config --cflags Qt6Core)"
qt_libs="$(pkg-config --libs Qt6Core)"
# shellcheck disable=SC2086
clang++ -std=c++20 -O1 -g -fPIC -fsanitize=fuzzer,address,undefined -DQT_NO_KEYWORDS \
    -I"$root/src" $qt_flags "$root/tools/fuzz/fuzz_scheme_link.cpp" \
    "$root/src/host/scheme_link.cpp" $qt_libs -o "$work/fuzz_scheme_link"
mkdir -p "$work/corpus"
printf 'com.lumivo.memory://id=42&fullName=Saraa+Bat&refreshToken=abc%%3D%%3D' >"$work/corpus/plain"
printf 'com.lumivo.memory://avatar=https%%3A%%2F%%2Fx%%2Fa.png&height=1&width=2&ext=png&hash=h' \
    >"$work/corpus/avatar"
"$work/fuzz_scheme_link" -artifact_prefix="$work/" -max_total_time="$seconds" -max_len=65536 -timeout=5 \
    -print_final_stats=1 "$work/corpus"
echo "corpus and any crash files: $work"
