#!/usr/bin/env bash
# Builds the shader-graph fuzz target with clang (libFuzzer, ASan, UBSan) in
# its own small CMake build and runs it for a bounded time.
#
#   tools/run-fuzz.sh <build-dir> [seconds=60]
#
# The corpus is kept in <build-dir>/corpus between runs; a crashing, leaking
# or hanging input is written to <build-dir>/artifacts/ and the script exits
# non-zero. Replay one with: <build-dir>/shader_graph_fuzz <artifact>.
# CLANG_CXX overrides the compiler (default clang++-14, else clang++).
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 <build-dir> [seconds]" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
seconds=${2:-60}
case $seconds in
    '' | *[!0-9]*) echo "seconds must be a whole number" >&2; exit 2 ;;
esac

cxx=${CLANG_CXX:-}
if [ -z "$cxx" ]; then
    cxx=$(command -v clang++-14 || command -v clang++ || true)
fi
if [ -z "$cxx" ]; then
    echo "run-fuzz: no clang++ found (install clang and libclang-rt-14-dev)" >&2
    exit 1
fi

generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
cmake "${generator[@]}" -S "$root/tests/fuzz" -B "$build" \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"

if ! grep -q '^ORBALUNE_HAVE_LIBFUZZER:INTERNAL=1' "$build/CMakeCache.txt"; then
    echo "run-fuzz: $cxx cannot link libFuzzer (is libclang-rt-14-dev installed?)" >&2
    exit 1
fi

mkdir -p "$build/corpus" "$build/artifacts"
echo "run-fuzz: fuzzing compose_graph for ${seconds}s"
# -timeout: one input taking longer than 10 s counts as a hang (and fails the
# run); the outer timeout only guards against libFuzzer itself stalling.
status=0
timeout --signal=KILL $((seconds + 120)) \
    "$build/shader_graph_fuzz" "$build/corpus" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -artifact_prefix="$build/artifacts/" -print_final_stats=1 2>"$build/fuzz.log" || status=$?
tail -n 25 "$build/fuzz.log"
if [ "$status" -ne 0 ]; then
    echo "run-fuzz: FAILED (exit $status); see $build/fuzz.log and $build/artifacts/" >&2
    exit 1
fi
echo "run-fuzz: no crash in ${seconds}s"
