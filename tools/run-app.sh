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

app=""
desktop_state=""
cleanup() {
    trap - EXIT INT TERM
    if [ -n "$app" ] && kill -0 "$app" 2>/dev/null; then
        # A polite end first: the application quits in its own order (it
        # notices the signal within 200 ms). Ctrl+C returns within
        # 2 s: past 1.2 s it is killed; its overlay children end with it and
        # its shared blocks (named with its process id) are removed here.
        kill -TERM "$app" 2>/dev/null || true
        for _ in $(seq 1 12); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
        if kill -KILL "$app" 2>/dev/null; then
            rm -f /dev/shm/orbalune_*_"$app"_* 2>/dev/null || true
        fi
        wait "$app" 2>/dev/null || true
    fi
    if [ -n "$desktop_state" ]; then "$root/tools/test-desktop" stop "$desktop_state" || true; fi
}
trap cleanup EXIT
trap 'cleanup; exit 0' INT TERM

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    eval "$("$root/tools/test-desktop" start --monitors 3 --size 1280x720 --compositor --tray --audio)"
    desktop_state=$TEST_DESKTOP_STATE
    cat <<MSG
No display was found, so Orbalune runs on a virtual desktop of three monitors
at DISPLAY=$DISPLAY. To look at it from another shell:
    DISPLAY=$DISPLAY import -window root shot.png            # a screenshot
    DISPLAY=$DISPLAY display -geometry +100+100 rose: &      # a window to play with
Make the active window fullscreen (overlays cover the other monitors once
Orbalune is switched on with Ctrl+Alt+D or from the tray):
    DISPLAY=$DISPLAY wmctrl -r :ACTIVE: -b add,fullscreen
Press Ctrl+C here to quit; the virtual desktop stops with it.
MSG
fi
"$build/src/orbalune" &
app=$!
wait "$app" || true
