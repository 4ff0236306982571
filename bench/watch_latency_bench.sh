#!/usr/bin/env bash
# Time from a window becoming fullscreen to the overlay being on screen, and
# from leaving fullscreen to the overlay going, for the whole application on a
# private three-monitor desktop: a stand-in game window (xmessage) on monitor
# 1 is made fullscreen, and the first pixel of the overlay colour on monitor 0
# is timed (then its disappearance). Desktop events wake the watch loop; the
# 1.5 s tick stays as the fallback. Prints every run, the median and the worst.
#
# The same runs on each desktop of DESKTOPS (test-desktop start options, one
# desktop a line; default: Xvfb with openbox, then Xorg with real RandR
# outputs under openbox and under xfwm4 with its compositor). The first is the
# baseline: the others' medians and worsts are also given as ratios to it.
#
#   bench/watch_latency_bench.sh BUILD_DIR [RUNS] [WxH]
#
# APP overrides the application executable (an earlier build's, say).
set -euo pipefail

build=${1:?usage: watch_latency_bench.sh BUILD_DIR [RUNS] [WxH]}
runs=${2:-10}
size=${3:-1280x720}
here=$(cd "$(dirname "$0")/.." && pwd)
w=${size%x*} h=${size#*x}

summary() {  # summary LABEL VALUES...: "LABEL: median M s, worst W s ..."; sets last_median, last_worst
    local label=$1; shift
    read -r last_median last_worst < <(printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {
        m = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2
        printf "%.3f %.3f\n", m, a[NR] }')
    printf '%s: median %.3f s, worst %.3f s over %d runs (tick 1.5 s)\n' "$label" "$last_median" "$last_worst" $#
}

app_pid= game_pid= work= TEST_DESKTOP_STATE=
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null || true; fi
    if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null || true; fi
    if [ -n "$TEST_DESKTOP_STATE" ]; then "$here/tools/test-desktop" stop "$TEST_DESKTOP_STATE"; fi
    if [ -n "$work" ]; then rm -rf "$work"; fi
    app_pid= game_pid= work= TEST_DESKTOP_STATE=
    unset DBUS_SESSION_BUS_ADDRESS
}
trap cleanup EXIT

# measure OPTIONS...: the runs on one desktop; prints them and the summaries
# and sets on_median, on_worst, off_median, off_worst.
measure() {
    eval "$("$here/tools/test-desktop" start --monitors 3 --size "$size" $@)"
    work=$(mktemp -d)

    settings=$work/appdata/Orbalune/settings.json
    mkdir -p "$(dirname "$settings")"
    echo '{"enabled": true, "mode": "static_color", "static_color": "#ff0000", "transition_duration": 0}' > "$settings"
    APPDATA=$work/appdata "${APP:-$build/src/orbalune}" > "$work/app.log" 2>&1 &
    app_pid=$!
    # Up once "enabled" has been forced off and saved; then switch it on by hand.
    until grep -q '"enabled": false' "$settings" 2>/dev/null; do sleep 0.1; done
    sed -i 's/"enabled": false/"enabled": true/' "$settings"

    xmessage -name game -geometry +$((w + 50))+50 "game" &
    game_pid=$!
    until game=$(xdotool search --class Xmessage 2>/dev/null | head -1) && [ -n "$game" ]; do sleep 0.1; done

    # Pixels are read with XGetImage every 2 ms (tools/wait_for_pixel), which
    # neither grabs the server nor takes a third of a second per look.
    wait_pixel="$build/tools/wait_for_pixel"

    times=() off_times=()
    # The settings window opens shortly after start and takes the focus: the
    # runs begin once it is up, and each run once the game is the active
    # window again (a fullscreen window in the background covers nothing).
    until xdotool search --onlyvisible --name '^Orbalune$' 2>/dev/null | while read -r id; do
        [ "$(xwininfo -id "$id" | awk '/Width:/ {print $2}')" -ge 900 ] && echo up; done | grep -q up
    do sleep 0.1; done
    for i in $(seq 1 "$runs"); do
        until [ "$(xdotool getactivewindow 2>/dev/null)" = "$game" ]; do
            wmctrl -i -a "$game"
            sleep 0.05
        done
        start=$(date +%s.%N)
        wmctrl -i -r "$game" -b add,fullscreen
        end=$("$wait_pixel" $((w / 2)) $((h / 2)) ff0000 is 20)
        t=$(echo "$end - $start" | bc)
        times+=("$t")
        start=$(date +%s.%N)
        wmctrl -i -r "$game" -b remove,fullscreen
        end=$("$wait_pixel" $((w / 2)) $((h / 2)) ff0000 not 20)
        off=$(echo "$end - $start" | bc)
        off_times+=("$off")
        printf 'run %d: on %.3f s, off %.3f s\n' "$i" "$t" "$off"
        sleep "$(printf '0.%03d' $((RANDOM % 1000)))"  # land at a random point of the tick
    done
    # The floor of the first figure: an overlay child started by hand on the
    # same monitor, start to its first red pixel.
    child_times=()
    child_exe=$(dirname "${APP:-$build/src/orbalune}")/orbalune-overlay
    if [ "$first" -eq 1 ] && [ -x "$child_exe" ]; then
        values="[{\"x\":0,\"y\":0,\"width\":$w,\"height\":$h},\"static_color\",1.0,\"#ff0000\",\"\",0]"
        kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null || true
        app_pid=
        for i in $(seq 1 "$runs"); do
            start=$(date +%s.%N)
            "$child_exe" --overlay-child "$values" >/dev/null 2>&1 &
            child=$!
            end=$("$wait_pixel" $((w / 2)) $((h / 2)) ff0000 is 20)
            child_times+=("$(echo "$end - $start" | bc)")
            kill "$child"; wait "$child" 2>/dev/null || true
            "$wait_pixel" $((w / 2)) $((h / 2)) ff0000 not 20 >/dev/null
        done
    fi
    summary "fullscreen -> overlay visible" "${times[@]}"
    on_median=$last_median on_worst=$last_worst
    summary "fullscreen ends -> overlay gone" "${off_times[@]}"
    off_median=$last_median off_worst=$last_worst
    [ ${#child_times[@]} -gt 0 ] && summary "overlay child alone: start -> first frame" "${child_times[@]}"
    cleanup
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf (b > 0 ? "%.2f" : "-"), a / b }'; }
DESKTOPS=${DESKTOPS:-$'\n--xorg\n--xorg --wm xfwm4 --compositor'}
first=1 results=()
while IFS= read -r options; do
    echo "== desktop: ${options:-Xvfb, openbox}"
    measure $options
    if [ "$first" -eq 1 ]; then
        base=("$on_median" "$on_worst" "$off_median" "$off_worst")
        first=0
    fi
    results+=("$(printf '%-34s on: median %.3f s (x%s), worst %.3f s (x%s); off: median %.3f s (x%s), worst %.3f s (x%s)' \
        "${options:-Xvfb, openbox}" "$on_median" "$(ratio "$on_median" "${base[0]}")" \
        "$on_worst" "$(ratio "$on_worst" "${base[1]}")" "$off_median" "$(ratio "$off_median" "${base[2]}")" \
        "$off_worst" "$(ratio "$off_worst" "${base[3]}")")")
done <<< "$DESKTOPS"
echo "== against the first desktop (ratios in brackets)"
printf '%s\n' "${results[@]}"
