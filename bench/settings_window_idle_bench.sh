#!/usr/bin/env bash
# The main process's idle cost with the settings window open, hidden, and
# with the system widget shown: CPU as a share of one core (utime + stime
# from /proc over SECONDS) and resident memory, all in one run.
#
#   bench/settings_window_idle_bench.sh BUILD_DIR [SECONDS]
set -euo pipefail

build=${1:?usage: settings_window_idle_bench.sh BUILD_DIR [SECONDS]}
seconds=${2:-20}
here=$(cd "$(dirname "$0")/.." && pwd)

eval "$("$here/tools/test-desktop" start --monitors 3 --size 1280x800 --tray)"
work=$(mktemp -d)
app_pid=
stop_app() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
    app_pid=
}
cleanup() {
    stop_app
    "$here/tools/test-desktop" stop "$TEST_DESKTOP_STATE"
    rm -rf "$work"
}
trap cleanup EXIT

hz=$(getconf CLK_TCK)
rss() { awk '/^VmRSS/ {print $2}' "/proc/$app_pid/status"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
measure() {  # prints the CPU share of one core, in percent, over $seconds
    local before after t0 t1
    before=$(cpu_ticks); t0=$(date +%s.%N)
    sleep "$seconds"
    after=$(cpu_ticks); t1=$(date +%s.%N)
    echo "$before $after $t0 $t1 $hz" | awk '{printf "%.2f", 100 * (($2 - $1) / $5) / ($4 - $3)}'
}
# start_app SETTINGS_JSON: starts the application and waits for its window.
start_app() {
    local settings=$work/appdata/Orbalune/settings.json
    mkdir -p "$(dirname "$settings")"
    echo "$1" > "$settings"
    APPDATA=$work/appdata "$build/src/orbalune" > "$work/app.log" 2>&1 &
    app_pid=$!
    until grep -q '"overlay_fps"' "$settings" 2>/dev/null; do sleep 0.02; done
    rss_before=$(rss)   # tray and watch loop up, window not yet built
    until xdotool search --onlyvisible --name '^Orbalune$' >/dev/null 2>&1; do sleep 0.1; done
    sleep 3
}

start_app '{}'
open_cpu=$(measure); rss_open=$(rss)
wmctrl -c Orbalune   # the close request hides the window
sleep 2
hidden_cpu=$(measure); rss_hidden=$(rss)
stop_app

start_app '{"system_widget_enabled": true}'
wmctrl -c Orbalune
sleep 2
widget_cpu=$(measure); rss_widget=$(rss)
stop_app

echo "window open, idle:       ${open_cpu} % of one core, RSS ${rss_open} kB"
echo "window hidden:           ${hidden_cpu} % of one core, RSS ${rss_hidden} kB"
echo "hidden, widget shown:    ${widget_cpu} % of one core, RSS ${rss_widget} kB"
echo "before the window:       RSS ${rss_before} kB (tray and watch loop only)"
awk -v a="$rss_open" -v b="$rss_before" 'BEGIN {printf "RSS open / before: %.2f\n", a / b}'
awk -v w="$widget_cpu" -v h="$hidden_cpu" 'BEGIN {printf "widget costs %.2f %% of one core over the hidden window\n", w - h}'
