#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) in their own
# small CMake build and runs each for a bounded time: the shader-graph
# fuzzer for <seconds>, then the input fuzzers (settings file, settings
# import, shader text, overlay start values, Shadertoy exports) for
# FUZZ_INPUT_SECONDS each
# (default 25), starting from their seed corpora in tests/fuzz/corpus/.
#
#   tools/run-fuzz.sh <build-dir> [seconds=60]
#
# Corpora are kept in <build-dir>/corpus* between runs; a crashing, leaking
# or hanging input is written to <build-dir>/artifacts/ and the script exits
# non-zero. Replay one with: <build-dir>/<target> <artifact>.
# CLANG_CXX overrides the compiler (default clang++-14, else clang++).
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 <build-dir> [seconds]" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
seconds=${2:-60}
input_seconds=${FUZZ_INPUT_SECONDS:-25}
for value in "$seconds" "$input_seconds"; do
    case $value in
        '' | *[!0-9]*) echo "seconds must be a whole number" >&2; exit 2 ;;
    esac
done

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
build=$(cd "$build" && pwd)

if ! grep -q '^ORBALUNE_HAVE_LIBFUZZER:INTERNAL=1' "$build/CMakeCache.txt"; then
    echo "run-fuzz: $cxx cannot link libFuzzer (is libclang-rt-14-dev installed?)" >&2
    exit 1
fi

mkdir -p "$build/corpus" "$build/artifacts"

# Runs one target on its corpus folders for <seconds>; reports what it tried.
fuzz() {
    local target=$1 seconds=$2
    shift 2
    local status=0
    # -timeout: one input taking longer than 10 s counts as a hang (and fails
    # the run); the outer timeout only guards against libFuzzer itself stalling.
    timeout --signal=KILL $((seconds + 120)) \
        "$build/$target" "$@" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
        -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 2>"$build/$target.log" || status=$?
    if [ "$status" -ne 0 ]; then
        tail -n 25 "$build/$target.log"
        echo "run-fuzz: $target FAILED (exit $status); see $build/$target.log and $build/artifacts/" >&2
        return 1
    fi
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$target.log")
    echo "run-fuzz: $target: ${runs:-?} inputs in ${seconds}s, corpus of $(ls "$1" | wc -l), no crash, leak or hang"
}

echo "run-fuzz: fuzzing compose_graph for ${seconds}s"
failed=0
fuzz shader_graph_fuzz "$seconds" "$build/corpus" || failed=1
for target in settings_file_fuzz settings_import_fuzz shader_text_fuzz start_values_fuzz shadertoy_export_fuzz; do
    mkdir -p "$build/corpus-$target"
    fuzz "$target" "$input_seconds" "$build/corpus-$target" "$root/tests/fuzz/corpus/$target" || failed=1
done
if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "run-fuzz: no crash"
