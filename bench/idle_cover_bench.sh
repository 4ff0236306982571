#!/usr/bin/env bash
# The idle cover's cost and speed, on a private three-monitor test desktop
# with overlays switched off:
#   - CPU of the main process (utime + stime of /proc/<pid>/stat over
#     SECONDS of wall time, as a share of one core) while the pointer moves
#     continuously over monitor 1, with the idle cover on (its minute
#     shortened to a second, so monitors 2 and 3 are covered throughout) and
#     off; ratio on/off.
#   - how long from the pointer jumping onto a covered monitor until its
#     cover is gone (tools/wait_for_pixel), RUNS times: minimum, median,
#     maximum. The pointer is read every 250 ms, so a jump lands up to one
#     period before the next reading.
#
#   bench/idle_cover_bench.sh BUILD_DIR [SECONDS] [RUNS]
set -euo pipefail

usage="usage: idle_cover_bench.sh BUILD_DIR [SECONDS] [RUNS]"
build=${1:?$usage}
seconds=${2:-15}
runs=${3:-20}
here=$(cd "$(dirname "$0")/.." && pwd)
w=640 h=360

eval "$("$here/tools/test-desktop" start --monitors 3 --size ${w}x${h})"
work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    "$here/tools/test-desktop" stop "$TEST_DESKTOP_STATE"
    rm -rf "$work"
}
trap cleanup EXIT

hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
share() {
    local before after t0 t1
    before=$(cpu_ticks "$1"); t0=$(date +%s.%N)
    sleep "$seconds"
    after=$(cpu_ticks "$1"); t1=$(date +%s.%N)
    echo "$before $after $t0 $t1 $hz" | awk '{ printf "%.2f", 100 * ($2 - $1) / $5 / ($4 - $3) }'
}
ratio() { echo "$1 $2" | awk '{ if ($2 > 0) printf "%.2f", $1 / $2; else print "n/a (off: 0)" }'; }

# A circle of 72 points on monitor 1, 5 ms apart, over and over.
circle=()
for i in $(seq 0 71); do
    circle+=(mousemove "$(awk -v i="$i" -v w=$w 'BEGIN { printf "%d", w / 2 + 120 * cos(i * 3.14159 / 36) }')"
             "$(awk -v i="$i" -v h=$h 'BEGIN { printf "%d", h / 2 + 120 * sin(i * 3.14159 / 36) }')" sleep 0.005)
done

# run MINUTES: starts the application with the idle cover at MINUTES, prints
# its CPU share while the pointer circles, and leaves it running in $app.
start_app() {
    local settings=$work/appdata-$1/Orbalune/settings.json
    mkdir -p "$(dirname "$settings")"
    echo "{\"idle_cover_minutes\": $1, \"idle_cover_mode\": \"static_color\", \"static_color\": \"#ff0000\", \"transition_duration\": 0}" > "$settings"
    xdotool mousemove $((w / 2)) $((h / 2))
    APPDATA=$work/appdata-$1 ORBALUNE_IDLE_COVER_MINUTE_MS=1000 "$build/src/orbalune" > "$work/app-$1.log" 2>&1 &
    app=$!; pids+=("$app")
    until grep -q '"enabled": false' "$settings" 2>/dev/null; do sleep 0.1; done
    sleep 5  # past start-up and the splash
}
cpu_while_moving() {
    (while :; do xdotool "${circle[@]}"; done) &
    local mover=$!
    share "$app"
    kill "$mover"; wait "$mover" 2>/dev/null || true
}

start_app 0
off=$(cpu_while_moving)
kill "$app"; wait "$app" 2>/dev/null || true

start_app 1
"$build/tools/wait_for_pixel" $((2 * w + w / 2)) $((h / 2)) ff0000 is 20 >/dev/null
on=$(cpu_while_moving)
echo "main process CPU, pointer moving: idle cover off $off %, on $on % of one core; ratio on/off $(ratio "$on" "$off")"

# Uncover times: the pointer parked on monitor 1 until monitor 3 is covered,
# then moved onto monitor 3.
times=()
for i in $(seq 1 "$runs"); do
    xdotool mousemove $((w / 2)) $((h / 2))
    "$build/tools/wait_for_pixel" $((2 * w + w / 2)) $((h / 2)) ff0000 is 20 >/dev/null
    # A random phase against the 250 ms readings.
    sleep "0.$((RANDOM % 250 + 300))"
    t0=$(date +%s.%N)
    xdotool mousemove $((2 * w + w / 2)) $((h / 2))
    t1=$("$build/tools/wait_for_pixel" $((2 * w + w / 2)) $((h / 2)) ff0000 not 10)
    times+=("$(echo "$t0 $t1" | awk '{ printf "%.0f", 1000 * ($2 - $1) }')")
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
echo "uncover after the pointer came onto the monitor ($runs runs): min $(echo "$sorted" | head -1) ms, median $(echo "$sorted" | sed -n "$(( (runs + 1) / 2 ))p") ms, max $(echo "$sorted" | tail -1) ms"
