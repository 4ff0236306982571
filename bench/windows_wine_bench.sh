#!/usr/bin/env bash
# The Windows programs under Wine against the Linux build, measured in the
# same run on private test desktops (sanity figures: Wine is not Windows):
#   - peak resident memory of one overlay child drawing an effect (640x360)
#     for SECONDS;
#   - peak resident memory of the application with its settings window open;
#   - time from a fullscreen window on monitor 1 to the overlay's colour on
#     monitor 2, the overlays switched on with Ctrl+Alt+D. Linux: from the
#     window manager's fullscreen request for a window already shown. Wine:
#     from the first pixel of a window that is borderless fullscreen when it
#     maps (the Windows test program), so Wine's program start is not counted.
# Prints each figure and the Wine/Linux ratio.
#
#   bench/windows_wine_bench.sh BUILD_DIR WINDOWS_FOLDER [SECONDS] [RUNS]
#
# WINDOWS_FOLDER holds orbalune.exe and orbalune-overlay.exe with their DLLs
# and resources (an unpacked zip from tools/windows-package.sh);
# WINDOWS_TEST_PROGRAMS (default: build-mingw/tests) holds
# fullscreen_window.exe.
set -euo pipefail

build=${1:?usage: windows_wine_bench.sh BUILD_DIR WINDOWS_FOLDER [SECONDS] [RUNS]}
win=${2:?usage: windows_wine_bench.sh BUILD_DIR WINDOWS_FOLDER [SECONDS] [RUNS]}
seconds=${3:-10}
runs=${4:-5}
here=$(cd "$(dirname "$0")/.." && pwd)
win=$(cd "$win" && pwd)
build=$(cd "$build" && pwd)
programs=$(cd "${WINDOWS_TEST_PROGRAMS:-$here/build-mingw/tests}" && pwd)
wait_pixel=$build/tools/wait_for_pixel
w=1024 h=640

eval "$("$here/tools/test-desktop" start --monitors 3 --size ${w}x${h})"
work=$(mktemp -d)
app_pid= game_pid=
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="winedbg.exe=d;mscoree,mshtml="
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    wineserver -k >/dev/null 2>&1 || true
    "$here/tools/test-desktop" stop "$TEST_DESKTOP_STATE"
    rm -rf "$work"
}
trap cleanup EXIT
wineboot -i >/dev/null 2>&1 && wineserver -w
# Wine sees the three monitors through Xinerama (its RandR path sees one).
wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /t REG_SZ /d N /f >/dev/null 2>&1
wineserver -k; wineserver -w
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1
win_appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")

# The machine may run other Orbalune builds (other worktrees' tests): only
# this run's programs count, the Linux build's by path and the Windows
# folder's by its Windows path.
win_w=$(winepath -w "$win" 2>/dev/null | tr -d '\r')
# own_pids NAME: this run's processes of program NAME.
# A Wine process shows as the loader with the program's Unix path, or as the
# program's Windows path, first.
own_pids() {
    local pid arg
    for pid in $(pgrep -f -- "$1"); do
        while read -r arg; do
            case "${arg,,}" in
                "${build,,}/src/$1" | "${win,,}/$1" | "${win_w,,}\\$1") echo "$pid"; break ;;
            esac
        done < <(tr '\0' '\n' < "/proc/$pid/cmdline" 2>/dev/null | head -2)
    done
}
# peak_rss NAME COMMAND...: runs COMMAND for $seconds and prints the peak
# resident set size (VmHWM, KiB) of this run's process of program NAME, read
# just before it is ended (under Wine the program is not the process COMMAND
# starts).
hwm_of() {
    local pid
    for pid in $(own_pids "$1"); do
        awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null && return 0
    done
    echo 0
}
peak_rss() {
    local pattern=$1; shift
    "$@" >/dev/null 2>&1 &
    local runner=$!
    sleep "$seconds"
    hwm_of "$pattern"
    kill -9 "$runner" 2>/dev/null || true
    wait "$runner" 2>/dev/null || true
    wineserver -k >/dev/null 2>&1 || true
    wineserver -p </dev/null >/dev/null 2>&1
}
ratio() { echo "scale=2; $1 / $2" | bc; }

effect=aurora_drift
values="[{\"x\":$w,\"y\":0,\"width\":640,\"height\":360},\"$effect\",1.0,\"#6366f1\",\"\",0,null,null,false,\"top_right\",60,true,1.0]"
linux_child=$(APPDATA=$work/linux-appdata peak_rss orbalune-overlay "$build/src/orbalune-overlay" --overlay-child "$values")
wine_child=$(peak_rss orbalune-overlay.exe wine "$win/orbalune-overlay.exe" --overlay-child "$values")
echo "overlay child drawing $effect at 640x360: Linux $linux_child KiB, Wine $wine_child KiB, ratio $(ratio "$wine_child" "$linux_child")"

# The application with its window open (after $seconds).
settings_json='{"mode": "static_color", "static_color": "#00ff00", "transition_duration": 0}'
mkdir -p "$work/linux-appdata/Orbalune" "$win_appdata/Orbalune"
echo "$settings_json" > "$work/linux-appdata/Orbalune/settings.json"
echo "$settings_json" > "$win_appdata/Orbalune/settings.json"
linux_app=$(APPDATA=$work/linux-appdata peak_rss orbalune "$build/src/orbalune")
wine_app=$(peak_rss orbalune.exe wine "$win/orbalune.exe")
echo "application with the settings window open: Linux $linux_app KiB, Wine $wine_app KiB, ratio $(ratio "$wine_app" "$linux_app")"

# Fullscreen -> overlay visible (green at the middle of monitor 2), $runs
# times each side, with the application started and switched on by its hotkey.
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
mx=$((w + w / 2)) my=$((h / 2))
# switch_on CLASSNAME: Ctrl+Alt+D with one of the application's windows
# focused (Wine passes keys on through its own focused window), once the
# settings window is up.
switch_on() {
    local id
    until id=$(xdotool search --onlyvisible --classname "$1" 2>/dev/null | tail -1) && [ -n "$id" ]; do sleep 0.2; done
    sleep 3
    xdotool windowactivate --sync "$id" 2>/dev/null || true
    sleep 0.5
    xdotool key --clearmodifiers ctrl+alt+d
    sleep 1
}

# settle NAME: each run starts from rest, once the last run's overlay
# children have ended.
settle() {
    while [ -n "$(own_pids "$1")" ]; do sleep 0.1; done
    sleep 0.5
}

APPDATA=$work/linux-appdata "$build/src/orbalune" >"$work/linux_app2.out" 2>&1 &
app_pid=$!
switch_on '^orbalune$'
xmessage -name game -geometry +50+50 game &
game_pid=$!
until game=$(xdotool search --class Xmessage 2>/dev/null | head -1) && [ -n "$game" ]; do sleep 0.1; done
linux_times=()
for _ in $(seq 1 "$runs"); do
    wmctrl -i -a "$game"; sleep 0.5
    start=$(date +%s.%N)
    wmctrl -i -r "$game" -b add,fullscreen
    end=$("$wait_pixel" $mx $my 00ff00 is 20)
    linux_times+=("$(echo "$end - $start" | bc)")
    wmctrl -i -r "$game" -b remove,fullscreen
    "$wait_pixel" $mx $my 00ff00 not 20 >/dev/null
    settle orbalune-overlay
done
kill "$game_pid"; game_pid=
kill -TERM "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=

wine "$win/orbalune.exe" >"$work/wine_app2.out" 2>&1 &
app_pid=$!
switch_on '^orbalune.exe$'
wine_times=()
for _ in $(seq 1 "$runs"); do
    # Both watchers start before the game so neither misses its moment.
    "$wait_pixel" 100 100 c82828 is 60 >"$work/game_seen" &
    game_watch=$!
    "$wait_pixel" $mx $my 00ff00 is 60 >"$work/overlay_seen" &
    overlay_watch=$!
    wine "$programs/fullscreen_window.exe" 60 >/dev/null 2>&1 &
    game_pid=$!
    wait "$game_watch" "$overlay_watch"
    wine_times+=("$(echo "$(cat "$work/overlay_seen") - $(cat "$work/game_seen")" | bc)")
    wine taskkill /F /IM fullscreen_window.exe >/dev/null 2>&1 || true
    wait "$game_pid" 2>/dev/null || true; game_pid=
    "$wait_pixel" $mx $my 00ff00 not 30 >/dev/null
    settle orbalune-overlay.exe
done
wine taskkill /IM orbalune.exe >/dev/null 2>&1 || true
wait "$app_pid" 2>/dev/null || true; app_pid=
linux_median=$(median "${linux_times[@]}")
wine_median=$(median "${wine_times[@]}")
echo "fullscreen -> overlay visible, median of $runs: Linux $linux_median s (runs: ${linux_times[*]}), Wine $wine_median s (runs: ${wine_times[*]}), ratio $(ratio "$wine_median" "$linux_median")"
