#!/usr/bin/env bash
# Installs what is missing, builds and runs Orbalune. Without a usable X
# display it first starts a virtual desktop of three 1280x720 monitors (with
# a compositor, a tray host and an audio server) and says how to look at it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORBALUNE_BUILD_DIR:-$root/build}

bash "$root/tools/install-deps.sh"
cmake -G Ninja -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target orbalune

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    eval "$("$root/tools/test-desktop" start --monitors 3 --size 1280x720 --compositor --tray --audio)"
    trap '"$root/tools/test-desktop" stop "$TEST_DESKTOP_STATE"' EXIT
    cat <<MSG
No display was found, so Orbalune runs on a virtual desktop of three monitors
at DISPLAY=$DISPLAY. To look at it from another shell:
    DISPLAY=$DISPLAY import -window root shot.png      # a screenshot
    DISPLAY=$DISPLAY xterm &                           # a window to play with
Make a window fullscreen on a monitor with
    DISPLAY=$DISPLAY wmctrl -r :ACTIVE: -b add,fullscreen
Press Ctrl+C here to quit; the virtual desktop stops with it.
MSG
fi
"$build/src/orbalune" &
app=$!
trap 'kill $app 2>/dev/null || true; wait $app 2>/dev/null || true; [ -n "${TEST_DESKTOP_STATE:-}" ] && "$root/tools/test-desktop" stop "$TEST_DESKTOP_STATE"' EXIT INT TERM
wait $app
