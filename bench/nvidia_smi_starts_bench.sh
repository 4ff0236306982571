#!/usr/bin/env bash
# How often the application starts `nvidia-smi` while the System Widget shows
# its GPU rows, per minute, on a private test desktop:
#   - without NVML (no libnvidia-ml.so.1 can be loaded): the fallback, where
#     each GPU reading is an `nvidia-smi` run;
#   - with NVML: a stand-in libnvidia-ml.so.1 (built here, answering 45 °C and
#     30 % load) first on LD_LIBRARY_PATH, where the readings come from the
#     library and no process is started.
# A stand-in `nvidia-smi` first on PATH answers as the real one does
# (CSV, no header, no units) and writes one line per start; the stand-in
# library writes one line per reading.
#
#   bench/nvidia_smi_starts_bench.sh BUILD_DIR [SECONDS]
set -euo pipefail

build=${1:?usage: nvidia_smi_starts_bench.sh BUILD_DIR [SECONDS]}
seconds=${2:-60}
here=$(cd "$(dirname "$0")/.." && pwd)

eval "$("$here/tools/test-desktop" start --monitors 2 --size 1280x720)"
work=$(mktemp -d)
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    "$here/tools/test-desktop" stop "$TEST_DESKTOP_STATE"
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/bin" "$work/nvml"
cat > "$work/bin/nvidia-smi" <<'SMI'
#!/bin/sh
echo "$*" >> "$ORBALUNE_BENCH_SMI_LOG"
case "$*" in
    *utilization.gpu*) echo "45, 30" ;;
    *) echo "45" ;;
esac
SMI
chmod +x "$work/bin/nvidia-smi"
cat > "$work/nvml/nvml.c" <<'NVML'
#include <stdio.h>
#include <stdlib.h>
typedef struct { unsigned int gpu, memory; } Utilization;
static int device;
int nvmlInit_v2(void) { return 0; }
int nvmlShutdown(void) { return 0; }
int nvmlDeviceGetHandleByIndex_v2(unsigned int index, void** out) { (void)index; *out = &device; return 0; }
int nvmlDeviceGetTemperature(void* d, int sensor, unsigned int* t) { (void)d; (void)sensor; *t = 45; return 0; }
int nvmlDeviceGetUtilizationRates(void* d, Utilization* u) {
    (void)d;
    u->gpu = 30; u->memory = 10;
    FILE* log = fopen(getenv("ORBALUNE_BENCH_NVML_LOG"), "a");
    if (log) { fputs("reading\n", log); fclose(log); }
    return 0;
}
NVML
cc -shared -fPIC -o "$work/nvml/libnvidia-ml.so.1" "$work/nvml/nvml.c"

# run NAME EXTRA_ENV...: the application for $seconds with the widget shown;
# prints the starts of nvidia-smi and the NVML readings.
run() {
    local name=$1; shift
    local appdata=$work/$name/appdata
    mkdir -p "$appdata/Orbalune"
    echo '{"system_widget_enabled": true, "system_widget_metrics": {"cpu": true, "ram": true, "gpu_usage": true, "gpu_temp": true, "network": true}}' \
        > "$appdata/Orbalune/settings.json"
    : > "$work/$name/smi.log"; : > "$work/$name/nvml.log"
    env APPDATA="$appdata" PATH="$work/bin:$PATH" ORBALUNE_BENCH_SMI_LOG="$work/$name/smi.log" \
        ORBALUNE_BENCH_NVML_LOG="$work/$name/nvml.log" "$@" "$build/src/orbalune" > "$work/$name/app.log" 2>&1 &
    app_pid=$!
    sleep "$seconds"
    kill "$app_pid"; wait "$app_pid" 2>/dev/null || true
    app_pid=
    echo "$(wc -l < "$work/$name/smi.log") $(wc -l < "$work/$name/nvml.log") $(grep -c utilization "$work/$name/smi.log" || true)"
}
per_minute() { echo "$1 $seconds" | awk '{ printf "%.1f", 60 * $1 / $2 }'; }

read -r fb_starts fb_nvml fb_pair <<< "$(run fallback)"
read -r nv_starts nv_nvml _ <<< "$(run nvml LD_LIBRARY_PATH="$work/nvml${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}")"
echo "without NVML (fallback): $fb_starts nvidia-smi starts in $seconds s = $(per_minute "$fb_starts") per minute ($fb_pair by the System Widget, the rest by the overlay statistics)"
echo "with NVML: $nv_starts nvidia-smi starts in $seconds s = $(per_minute "$nv_starts") per minute; $nv_nvml readings through the library ($(per_minute "$nv_nvml") per minute)"
echo "starts with/without NVML: $nv_starts/$fb_starts"
