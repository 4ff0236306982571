#!/usr/bin/env bash
# The Windows programs under Wine against the Linux build, measured in the
# same run on private test desktops (sanity figures: Wine is not Windows):
#   - peak resident memory of one overlay child drawing an effect (640x360)
#     for SECONDS;
#   - peak resident memory of the application with its settings window open;
#   - time from a borderless fullscreen window appearing on monitor 1 to the
#     overlay's colour on monitor 2 (Linux: a window made fullscreen through
#     the window manager).
# Prints each figure and the Wine/Linux ratio.
#
#   bench/windows_wine_bench.sh BUILD_DIR WINDOWS_FOLDER [SECONDS] [RUNS]
#
# WINDOWS_FOLDER holds orbalune.exe, orbalune-overlay.exe with their DLLs
# and resources (an unpacked zip from tools/windows-package.sh) and
# fullscreen_window.exe (build-mingw/tests).
set -euo pipefail

build=${1:?usage: windows_wine_bench.sh BUILD_DIR WINDOWS_FOLDER [SECONDS] [RUNS]}
win=${2:?usage: windows_wine_bench.sh BUILD_DIR WINDOWS_FOLDER [SECONDS] [RUNS]}
seconds=${3:-10}
runs=${4:-5}
here=$(cd "$(dirname "$0")/.." && pwd)
win=$(cd "$win" && pwd)
w=1024 h=640

eval "$("$here/tools/test-desktop" start --monitors 3 --size ${w}x${h})"
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="winedbg.exe=d;mscoree,mshtml="
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    wineserver -k >/dev/null 2>&1 || true
    "$here/tools/test-desktop" stop "$TEST_DESKTOP_STATE"
    rm -rf "$work"
}
trap cleanup EXIT
wineboot -i >/dev/null 2>&1 && wineserver -w
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1
win_appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")

# peak_rss NAME COMMAND...: runs COMMAND for $seconds (ended by SIGINT) and
# prints its peak resident set size in KiB.
peak_rss() {
    local name=$1; shift
    /usr/bin/time -v -o "$work/$name.time" timeout -s INT "$seconds" "$@" >"$work/$name.out" 2>&1 || true
    awk -F': ' '/Maximum resident set size/ {print $2}' "$work/$name.time"
}
ratio() { echo "scale=2; $1 / $2" | bc; }

effect=aurora_drift
values="[{\"x\":$w,\"y\":0,\"width\":640,\"height\":360},\"$effect\",1.0,\"#6366f1\",\"\",0,null,null,false,\"top_right\",60,true,1.0]"
linux_child=$(APPDATA=$work/linux-appdata peak_rss linux_child "$build/src/orbalune-overlay" --overlay-child "$values")
wine_child=$(peak_rss wine_child wine "$win/orbalune-overlay.exe" --overlay-child "$values")
echo "overlay child drawing $effect at 640x360: Linux $linux_child KiB, Wine $wine_child KiB, ratio $(ratio "$wine_child" "$linux_child")"

# The application with its window open: ended politely after $seconds.
settings_json='{"mode": "static_color", "static_color": "#00ff00", "transition_duration": 0}'
mkdir -p "$work/linux-appdata/Orbalune" "$win_appdata/Orbalune"
echo "$settings_json" > "$work/linux-appdata/Orbalune/settings.json"
echo "$settings_json" > "$win_appdata/Orbalune/settings.json"
APPDATA=$work/linux-appdata /usr/bin/time -v -o "$work/linux_app.time" "$build/src/orbalune" >"$work/linux_app.out" 2>&1 &
app_pid=$!
sleep "$seconds"; kill -TERM "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=
/usr/bin/time -v -o "$work/wine_app.time" wine "$win/orbalune.exe" >"$work/wine_app.out" 2>&1 &
app_pid=$!
sleep "$seconds"; wine taskkill /IM orbalune.exe >/dev/null 2>&1 || true; wait "$app_pid" 2>/dev/null || true; app_pid=
linux_app=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/linux_app.time")
wine_app=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/wine_app.time")
echo "application with the settings window open: Linux $linux_app KiB, Wine $wine_app KiB, ratio $(ratio "$wine_app" "$linux_app")"

# Fullscreen -> overlay visible (green on monitor 2), each side $runs times.
wait_pixel=$build/tools/wait_for_pixel
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
enable() {  # enable SETTINGS_FILE: overlays on by a hand edit, read within 1.5 s
    until grep -q '"enabled": false' "$1" 2>/dev/null; do sleep 0.1; done
    sed -i 's/"enabled": false/"enabled": true/' "$1"
    sleep 2
}
APPDATA=$work/linux-appdata "$build/src/orbalune" >"$work/linux_app2.out" 2>&1 &
app_pid=$!
enable "$work/linux-appdata/Orbalune/settings.json"
xmessage -name game -geometry +50+50 game &
game_pid=$!
until game=$(xdotool search --class Xmessage 2>/dev/null | head -1) && [ -n "$game" ]; do sleep 0.1; done
linux_times=()
for _ in $(seq 1 "$runs"); do
    wmctrl -i -a "$game"; sleep 0.3
    start=$(date +%s.%N)
    wmctrl -i -r "$game" -b add,fullscreen
    end=$("$wait_pixel" $((w + w / 2)) $((h / 2)) 00ff00 is 20)
    linux_times+=("$(echo "$end - $start" | bc)")
    wmctrl -i -r "$game" -b remove,fullscreen
    "$wait_pixel" $((w + w / 2)) $((h / 2)) 00ff00 not 20 >/dev/null
done
kill "$game_pid"; kill -TERM "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=

wine "$win/orbalune.exe" >"$work/wine_app2.out" 2>&1 &
app_pid=$!
enable "$win_appdata/Orbalune/settings.json"
wine_times=()
for _ in $(seq 1 "$runs"); do
    start=$(date +%s.%N)
    wine "$win/fullscreen_window.exe" 60 >/dev/null 2>&1 &
    game_pid=$!
    end=$("$wait_pixel" $((w + w / 2)) $((h / 2)) 00ff00 is 30)
    wine_times+=("$(echo "$end - $start" | bc)")
    wine taskkill /F /IM fullscreen_window.exe >/dev/null 2>&1 || true
    wait "$game_pid" 2>/dev/null || true
    "$wait_pixel" $((w + w / 2)) $((h / 2)) 00ff00 not 30 >/dev/null
done
wine taskkill /IM orbalune.exe >/dev/null 2>&1 || true; wait "$app_pid" 2>/dev/null || true; app_pid=
linux_median=$(median "${linux_times[@]}")
wine_median=$(median "${wine_times[@]}")
echo "fullscreen -> overlay visible (median of $runs): Linux $linux_median s, Wine $wine_median s (includes starting the window), ratio $(ratio "$wine_median" "$linux_median")"
