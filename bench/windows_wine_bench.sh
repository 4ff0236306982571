#!/usr/bin/env bash
# The Windows programs under Wine against the Linux build, measured in the
# same run on private test desktops (sanity figures: Wine is not Windows):
#   - peak resident memory of one overlay child drawing an effect (640x360)
#     for SECONDS;
#   - peak resident memory of the application with its settings window open.
# Prints each figure and the Wine/Linux ratio.
#
#   bench/windows_wine_bench.sh BUILD_DIR WINDOWS_FOLDER [SECONDS]
#
# WINDOWS_FOLDER holds orbalune.exe and orbalune-overlay.exe with their DLLs
# and resources (an unpacked zip from tools/windows-package.sh).
set -euo pipefail

build=${1:?usage: windows_wine_bench.sh BUILD_DIR WINDOWS_FOLDER [SECONDS]}
win=${2:?usage: windows_wine_bench.sh BUILD_DIR WINDOWS_FOLDER [SECONDS]}
seconds=${3:-10}
here=$(cd "$(dirname "$0")/.." && pwd)
win=$(cd "$win" && pwd)
w=1024 h=640

eval "$("$here/tools/test-desktop" start --monitors 3 --size ${w}x${h})"
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="winedbg.exe=d;mscoree,mshtml="
cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    "$here/tools/test-desktop" stop "$TEST_DESKTOP_STATE"
    rm -rf "$work"
}
trap cleanup EXIT
wineboot -i >/dev/null 2>&1 && wineserver -w
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1
win_appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")

# peak_rss PATTERN COMMAND...: runs COMMAND for $seconds and prints the peak
# resident set size (VmHWM, KiB) of the process whose first argument ends
# with PATTERN, read just before it is ended (under Wine the program is not
# the process COMMAND starts).
hwm_of() {
    local pid
    for pid in $(pgrep -f -- "$1"); do
        tr '\0' '\n' < "/proc/$pid/cmdline" 2>/dev/null | head -1 | grep -q -- "$1\$" || continue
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
linux_child=$(APPDATA=$work/linux-appdata peak_rss "orbalune-overlay" "$build/src/orbalune-overlay" --overlay-child "$values")
wine_child=$(peak_rss "orbalune-overlay.exe" wine "$win/orbalune-overlay.exe" --overlay-child "$values")
echo "overlay child drawing $effect at 640x360: Linux $linux_child KiB, Wine $wine_child KiB, ratio $(ratio "$wine_child" "$linux_child")"

# The application with its window open (after $seconds).
settings_json='{"mode": "static_color", "static_color": "#00ff00", "transition_duration": 0}'
mkdir -p "$work/linux-appdata/Orbalune" "$win_appdata/Orbalune"
echo "$settings_json" > "$work/linux-appdata/Orbalune/settings.json"
echo "$settings_json" > "$win_appdata/Orbalune/settings.json"
linux_app=$(APPDATA=$work/linux-appdata peak_rss "src/orbalune" "$build/src/orbalune")
wine_app=$(peak_rss "orbalune.exe" wine "$win/orbalune.exe")
echo "application with the settings window open: Linux $linux_app KiB, Wine $wine_app KiB, ratio $(ratio "$wine_app" "$linux_app")"
