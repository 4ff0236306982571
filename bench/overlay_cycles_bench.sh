#!/usr/bin/env bash
# Overlay start/stop cycles, long form: the cycles test with 500 cycles
# (CI runs 20). Prints what was checked and the main process's memory slope.
#
#   bench/overlay_cycles_bench.sh BUILD_DIR [CYCLES=500]
#
# Needs BUILD_DIR/tests/integration_overlay_cycles_test and the application
# (ninja -C BUILD_DIR orbalune integration_overlay_cycles_test).
set -euo pipefail
build=${1:?usage: overlay_cycles_bench.sh BUILD_DIR [CYCLES]}
cycles=${2:-500}
here=$(cd "$(dirname "$0")/.." && pwd)
ORBALUNE_CYCLES=$cycles ORBALUNE_EXE=$build/src/orbalune ORBALUNE_SOURCE_DIR=$here \
ORBALUNE_TEST_DESKTOP=$here/tools/test-desktop \
    /usr/bin/time -v "$build/tests/integration_overlay_cycles_test" 2>&1 |
    grep -E 'overlay cycles:|OK|FAILED|Failure|Expected|Which|Maximum resident|Elapsed'
