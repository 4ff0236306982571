#!/usr/bin/env bash
# CPU used by the main process while it watches with nothing fullscreen
# (overlays switched on, no game): utime + stime of /proc/<pid>/stat over a
# span of wall time, as a share of one core.
#
#   bench/main_idle_bench.sh BUILD_DIR [SECONDS]
set -euo pipefail

build=${1:?usage: main_idle_bench.sh BUILD_DIR [SECONDS]}
seconds=${2:-20}
here=$(cd "$(dirname "$0")/.." && pwd)

eval "$("$here/tools/test-desktop" start --monitors 3 --size 640x360)"
work=$(mktemp -d)
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    "$here/tools/test-desktop" stop "$TEST_DESKTOP_STATE"
    rm -rf "$work"
}
trap cleanup EXIT

settings=$work/appdata/Orbalune/settings.json
mkdir -p "$(dirname "$settings")"
echo '{"enabled": true}' > "$settings"
APPDATA=$work/appdata "$build/src/orbalune" > "$work/app.log" 2>&1 &
app_pid=$!
until grep -q '"enabled": false' "$settings" 2>/dev/null; do sleep 0.1; done
sed -i 's/"enabled": false/"enabled": true/' "$settings"
sleep 5  # past start-up and the splash

cpu_ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(cpu_ticks); t0=$(date +%s.%N)
sleep "$seconds"
after=$(cpu_ticks); t1=$(date +%s.%N)
children=$( (pgrep -P "$app_pid" || true) | wc -l)
echo "$before $after $t0 $t1 $hz $children" | awk '{
    cpu = ($2 - $1) / $5; wall = $4 - $3
    printf "main process while watching: %.2f CPU s in %.1f s wall = %.2f %% of one core; overlay children: %d\n",
           cpu, wall, 100 * cpu / wall, $6 }'
