#!/usr/bin/env bash
# CPU used by the main process while the mouse pointer moves continuously,
# against the same run with the pointer still: utime + stime of
# /proc/<pid>/stat over SECONDS of wall time each, as a share of one core,
# and the ratio moving/still. Overlays are switched on, as while a game runs.
#   - Linux: the pointer moved by xdotool (up to 200 moves a second) over
#     the desktop of a private two-monitor test desktop;
#   - Wine (when WINDOWS_FOLDER is given): a fullscreen test window in front
#     and the pointer moved by cursor_mover.exe (SetCursorPos, up to 200 moves a
#     second), once with the location hook as shipped (the foreground
#     process only) and once with the old session-wide hook
#     (ORBALUNE_BENCH_SESSION_LOCATION_HOOK=1, read only by the Win32
#     desktop watcher). cursor_mover.exe also counts the location events the
#     session reported while it moved: where that count is 0, Wine sent none
#     and the two hooks cannot differ here (only real Windows shows it).
#
#   bench/pointer_motion_bench.sh BUILD_DIR [WINDOWS_FOLDER WINDOWS_TEST_PROGRAMS] [SECONDS]
#
# WINDOWS_FOLDER holds orbalune.exe and orbalune-overlay.exe with their DLLs
# and resources (an unpacked zip from tools/windows-package.sh);
# WINDOWS_TEST_PROGRAMS holds fullscreen_window.exe and cursor_mover.exe
# (the tests folder of the Windows build).
set -euo pipefail

usage="usage: pointer_motion_bench.sh BUILD_DIR [WINDOWS_FOLDER WINDOWS_TEST_PROGRAMS] [SECONDS]"
build=${1:?$usage}
win= programs= seconds=15
if [ $# -ge 3 ]; then
    win=$(cd "$2" && pwd); programs=$(cd "$3" && pwd); seconds=${4:-15}
else
    seconds=${2:-15}
fi
here=$(cd "$(dirname "$0")/.." && pwd)
w=1280 h=720

eval "$("$here/tools/test-desktop" start --monitors 2 --size ${w}x${h})"
work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    [ -n "$win" ] && { wineserver -k >/dev/null 2>&1 || true; }
    "$here/tools/test-desktop" stop "$TEST_DESKTOP_STATE"
    rm -rf "$work"
}
trap cleanup EXIT

hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# share PID: per cent of one core the process used over $seconds from now.
share() {
    local before after t0 t1
    before=$(cpu_ticks "$1"); t0=$(date +%s.%N)
    sleep "$seconds"
    after=$(cpu_ticks "$1"); t1=$(date +%s.%N)
    echo "$before $after $t0 $t1 $hz" | awk '{ printf "%.2f", 100 * ($2 - $1) / $5 / ($4 - $3) }'
}
ratio() { echo "$1 $2" | awk '{ if ($2 > 0) printf "%.2f", $1 / $2; else print "n/a (still: 0)" }'; }
# Starts with overlays off, then switches them on through the settings file
# (as main_idle_bench.sh does).
switch_overlays_on() {
    until grep -q '"enabled": false' "$1" 2>/dev/null; do sleep 0.1; done
    sed -i 's/"enabled": false/"enabled": true/' "$1"
}

# --- Linux
settings=$work/appdata/Orbalune/settings.json
mkdir -p "$(dirname "$settings")"
echo '{"enabled": true}' > "$settings"
APPDATA=$work/appdata "$build/src/orbalune" > "$work/app.log" 2>&1 &
app=$!; pids+=("$app")
switch_overlays_on "$settings"
sleep 5  # past start-up and the splash
still=$(share "$app")
# One xdotool per circle of 72 points, 5 ms apart, on the second monitor
# (the settings window opens on the first: the pointer moves over the
# desktop, not over our own window, as over a game).
circle=()
for i in $(seq 0 71); do
    circle+=(mousemove "$(awk -v i="$i" -v w=$w 'BEGIN { printf "%d", w + w / 2 + 200 * cos(i * 3.14159 / 36) }')"
             "$(awk -v i="$i" -v h=$h 'BEGIN { printf "%d", h / 2 + 200 * sin(i * 3.14159 / 36) }')" sleep 0.005)
done
(while :; do xdotool "${circle[@]}"; echo >> "$work/circles"; done) &
mover=$!; pids+=("$mover")
moving=$(share "$app")
kill "$mover"; wait "$mover" 2>/dev/null || true
moves=$(( $(wc -l < "$work/circles") * 72 ))
kill "$app"; wait "$app" 2>/dev/null || true
echo "Linux: main process still $still %, pointer moving $moving % of one core (about $((moves / seconds)) moves/s); ratio moving/still $(ratio "$moving" "$still")"

[ -z "$win" ] && exit 0

# --- Wine
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="winedbg.exe=d;mscoree,mshtml="
wineboot -i >/dev/null 2>&1 && wineserver -w
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1
win_settings=$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")/Orbalune/settings.json
mkdir -p "$(dirname "$win_settings")"

# The Linux process of a Windows program (not the one `wine` starts).
pid_of() {
    local pid
    for _ in $(seq 100); do
        for pid in $(pgrep -f -- "$1"); do
            tr '\0' '\n' < "/proc/$pid/cmdline" 2>/dev/null | head -1 | grep -q -- "$1\$" && { echo "$pid"; return 0; }
        done
        sleep 0.1
    done
    return 1
}

# wine_run HOOK_SWITCH: prints "still moving events/moves".
wine_run() {
    rm -f "$win_settings"
    echo '{"enabled": true}' > "$win_settings"
    ORBALUNE_BENCH_SESSION_LOCATION_HOOK=$1 wine "$win/orbalune.exe" > "$work/wine-app.log" 2>&1 &
    local runner=$!; pids+=("$runner")
    local app; app=$(pid_of orbalune.exe)
    switch_overlays_on "$win_settings"
    sleep 10  # past start-up and the splash
    # The game in front: the shipped hook listens to its process.
    wine "$programs/fullscreen_window.exe" $((2 * seconds + 20)) >/dev/null 2>&1 &
    local game=$!; pids+=("$game")
    sleep 5
    local still moving counts
    still=$(share "$app")
    wine "$programs/cursor_mover.exe" "$seconds" $((w / 2)) $((h / 2)) > "$work/mover.txt" 2>/dev/null &
    local mover=$!
    moving=$(share "$app")
    wait "$mover" 2>/dev/null || true
    counts=$(tr -d '\r' < "$work/mover.txt" | awk '/^moves/ {print $4 "/" $2}')
    kill -9 "$app" 2>/dev/null || true
    wineserver -k >/dev/null 2>&1 || true
    wait "$runner" "$game" 2>/dev/null || true
    wineserver -p </dev/null >/dev/null 2>&1
    wine cmd /c exit </dev/null >/dev/null 2>&1
    echo "$still $moving ${counts:-?/?}"
}

read -r s_still s_moving s_counts <<< "$(wine_run 1)"
read -r p_still p_moving p_counts <<< "$(wine_run 0)"
echo "Wine, session-wide hook (the old way): main process still $s_still %, pointer moving $s_moving % of one core; ratio moving/still $(ratio "$s_moving" "$s_still"); location events/moves seen session-wide: $s_counts"
echo "Wine, foreground-process hook (shipped): main process still $p_still %, pointer moving $p_moving % of one core; ratio moving/still $(ratio "$p_moving" "$p_still"); location events/moves seen session-wide: $p_counts"
case "$s_counts" in
    0/*) echo "note: Wine reported no location events for the pointer's moves, so under Wine the two hooks cost the same; the difference shows only on real Windows (docs/windows-checklist.md, 25b)." ;;
esac
