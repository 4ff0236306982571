#!/usr/bin/env bash
# Time from switching overlays on to the first covered pixel, by the command
# line (`orbalune --toggle`, the whole second process included) against the
# hotkey (Ctrl+Alt+D typed with xdotool), on a private three-monitor desktop
# with a stand-in game (xmessage) fullscreen on monitor 1. The runs alternate
# between the two; the hotkey is the baseline of the ratio. Prints every run,
# both medians and the ratio.
#
#   bench/command_toggle_bench.sh BUILD_DIR [RUNS] [WxH]
#
# APP overrides the application executable (an installed one, say).
set -euo pipefail

build=${1:?usage: command_toggle_bench.sh BUILD_DIR [RUNS] [WxH]}
runs=${2:-10}
size=${3:-1280x720}
here=$(cd "$(dirname "$0")/.." && pwd)
w=${size%x*} h=${size#*x}
app=${APP:-$build/src/orbalune}
wait_pixel="$build/tools/wait_for_pixel"

app_pid= game_pid= work= TEST_DESKTOP_STATE=
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null || true; fi
    if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null || true; fi
    if [ -n "$TEST_DESKTOP_STATE" ]; then "$here/tools/test-desktop" stop "$TEST_DESKTOP_STATE"; fi
    if [ -n "$work" ]; then rm -rf "$work"; fi
}
trap cleanup EXIT

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END { printf "%.3f", (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

eval "$("$here/tools/test-desktop" start --monitors 3 --size "$size")"
work=$(mktemp -d)
export APPDATA=$work/appdata
settings=$APPDATA/Orbalune/settings.json
mkdir -p "$(dirname "$settings")"
echo '{"mode": "static_color", "static_color": "#ff0000", "transition_duration": 0,
       "hotkeys": {"toggle": "ctrl+alt+d"}}' > "$settings"
# The quiet start: no settings window takes the focus from the game.
"$app" --autostart > "$work/app.log" 2>&1 &
app_pid=$!
until "$app" --status 2>/dev/null | grep -q '"enabled": false'; do sleep 0.1; done

xmessage -name game -geometry +$((w + 50))+50 "game" &
game_pid=$!
until game=$(xdotool search --class Xmessage 2>/dev/null | head -1) && [ -n "$game" ]; do sleep 0.1; done
until [ "$(xdotool getactivewindow 2>/dev/null)" = "$game" ]; do wmctrl -i -a "$game"; sleep 0.05; done
wmctrl -i -r "$game" -b add,fullscreen

# time_on HOW: switches on by HOW, prints the seconds to the first red pixel
# on monitor 0, then switches off the same way and waits for it to go.
time_on() {
    local start end
    start=$(date +%s.%N)
    if [ "$1" = hotkey ]; then xdotool key ctrl+alt+d; else "$app" --toggle; fi
    end=$("$wait_pixel" $((w / 2)) $((h / 2)) ff0000 is 20)
    echo "$end - $start" | bc
    if [ "$1" = hotkey ]; then xdotool key ctrl+alt+d; else "$app" --toggle; fi
    "$wait_pixel" $((w / 2)) $((h / 2)) ff0000 not 20 >/dev/null
}

hotkey_times=() command_times=()
for i in $(seq 1 "$runs"); do
    hk=$(time_on hotkey)
    cmd=$(time_on command)
    hotkey_times+=("$hk") command_times+=("$cmd")
    printf 'run %d: hotkey %.3f s, command %.3f s\n' "$i" "$hk" "$cmd"
done
hm=$(median "${hotkey_times[@]}") cm=$(median "${command_times[@]}")
printf 'median: hotkey %.3f s, command %.3f s; command / hotkey = %s\n' "$hm" "$cm" \
    "$(awk -v a="$cm" -v b="$hm" 'BEGIN { printf (b > 0 ? "%.2f" : "-"), a / b }')"
