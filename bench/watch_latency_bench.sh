#!/usr/bin/env bash
# Time from a window becoming fullscreen to the overlay being on screen, and
# from leaving fullscreen to the overlay going, for the whole application on a
# private three-monitor desktop: a stand-in game window (xmessage) on monitor
# 1 is made fullscreen, and the first pixel of the overlay colour on monitor 0
# is timed (then its disappearance). Desktop events wake the watch loop; the
# 1.5 s tick stays as the fallback. Prints every run, the median and the worst.
#
#   bench/watch_latency_bench.sh BUILD_DIR [RUNS] [WxH]
set -euo pipefail

build=${1:?usage: watch_latency_bench.sh BUILD_DIR [RUNS] [WxH]}
runs=${2:-10}
size=${3:-1280x720}
here=$(cd "$(dirname "$0")/.." && pwd)
w=${size%x*} h=${size#*x}

eval "$("$here/tools/test-desktop" start --monitors 3 --size "$size")"
work=$(mktemp -d)
app_pid= game_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    "$here/tools/test-desktop" stop "$TEST_DESKTOP_STATE"
    rm -rf "$work"
}
trap cleanup EXIT

settings=$work/appdata/Orbalune/settings.json
mkdir -p "$(dirname "$settings")"
echo '{"enabled": true, "mode": "static_color", "static_color": "#ff0000", "transition_duration": 0}' > "$settings"
APPDATA=$work/appdata "$build/src/orbalune" > "$work/app.log" 2>&1 &
app_pid=$!
# Up once "enabled" has been forced off and saved; then switch it on by hand.
until grep -q '"enabled": false' "$settings" 2>/dev/null; do sleep 0.1; done
sed -i 's/"enabled": false/"enabled": true/' "$settings"

xmessage -name game -geometry +$((w + 50))+50 "game" &
game_pid=$!
until game=$(xdotool search --class Xmessage 2>/dev/null | head -1) && [ -n "$game" ]; do sleep 0.1; done

red_at() {  # red_at X Y: true when that screen pixel is the overlay's red
    local c
    c=$(import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | tail -1)
    [[ $c == *"#FF0000"* ]]
}

times=() off_times=()
for i in $(seq 1 "$runs"); do
    wmctrl -i -a "$game"
    start=$(date +%s.%N)
    wmctrl -i -r "$game" -b add,fullscreen
    until red_at $((w / 2)) $((h / 2)); do sleep 0.02; done
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc)
    times+=("$t")
    wmctrl -i -r "$game" -b remove,fullscreen
    start=$(date +%s.%N)
    while red_at $((w / 2)) $((h / 2)); do sleep 0.01; done
    end=$(date +%s.%N)
    off=$(echo "$end - $start" | bc)
    off_times+=("$off")
    printf 'run %d: on %.3f s, off %.3f s\n' "$i" "$t" "$off"
    sleep "$(printf '0.%03d' $((RANDOM % 1000)))"  # land at a random point of the tick
done
summary() {  # summary LABEL VALUES...
    local label=$1; shift
    printf '%s\n' "$@" | sort -n | awk -v label="$label" '{a[NR]=$1} END {
        m = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2
        printf "%s: median %.3f s, worst %.3f s over %d runs (tick 1.5 s)\n", label, m, a[NR], NR }'
}
summary "fullscreen -> overlay visible" "${times[@]}"
summary "fullscreen ends -> overlay gone" "${off_times[@]}"
