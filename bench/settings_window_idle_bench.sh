#!/usr/bin/env bash
# The main process's cost with the settings window open and idle: CPU as a
# share of one core (utime + stime from /proc) and resident memory, against
# the same process before the window first opened and after it was hidden.
#
#   bench/settings_window_idle_bench.sh BUILD_DIR [SECONDS]
set -euo pipefail

build=${1:?usage: settings_window_idle_bench.sh BUILD_DIR [SECONDS]}
seconds=${2:-20}
here=$(cd "$(dirname "$0")/.." && pwd)

eval "$("$here/tools/test-desktop" start --monitors 3 --size 1280x800 --tray)"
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
echo '{}' > "$settings"
APPDATA=$work/appdata "$build/src/orbalune" > "$work/app.log" 2>&1 &
app_pid=$!
until grep -q '"overlay_fps"' "$settings" 2>/dev/null; do sleep 0.02; done
rss() { awk '/^VmRSS/ {print $2}' "/proc/$app_pid/status"; }
rss_before=$(rss)   # tray and watch loop up, window not yet built

until xdotool search --onlyvisible --name '^Orbalune$' >/dev/null 2>&1; do sleep 0.1; done
sleep 3
cpu_ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
hz=$(getconf CLK_TCK)
measure() {  # prints "cpu_percent"
    local before after t0 t1
    before=$(cpu_ticks); t0=$(date +%s.%N)
    sleep "$seconds"
    after=$(cpu_ticks); t1=$(date +%s.%N)
    echo "$before $after $t0 $t1 $hz" | awk '{printf "%.2f", 100 * (($2 - $1) / $5) / ($4 - $3)}'
}
open_cpu=$(measure)
rss_open=$(rss)
wmctrl -c Orbalune   # the close request hides the window
sleep 2
hidden_cpu=$(measure)
rss_hidden=$(rss)
echo "window open, idle:  ${open_cpu} % of one core, RSS ${rss_open} kB"
echo "window hidden:      ${hidden_cpu} % of one core, RSS ${rss_hidden} kB"
echo "before the window:  RSS ${rss_before} kB (tray and watch loop only)"
awk -v a="$rss_open" -v b="$rss_before" 'BEGIN {printf "RSS open / before: %.2f\n", a / b}'
