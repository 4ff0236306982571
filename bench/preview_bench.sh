#!/usr/bin/env bash
# Live preview costs with the most expensive built-in effect at 480x270:
# the frame time on the calling thread (why previews draw on a thread of
# their own), the user-interface thread's input-to-paint latency without and
# with a running preview, and whole-process CPU seconds per second of a
# running preview against an overlay child of the same size drawing the same
# effect (on a private test desktop), from /usr/bin/time -v.
#
#   bench/preview_bench.sh BUILD_DIR [SECONDS]
set -euo pipefail

build=${1:?usage: preview_bench.sh BUILD_DIR [SECONDS]}
seconds=${2:-10}
here=$(cd "$(dirname "$0")/.." && pwd)
bench=$(cd "$build" && pwd)/bench/preview_bench
child=$(cd "$build" && pwd)/src/orbalune-overlay
work=$(mktemp -d)
state=""
trap '[ -n "$state" ] && "$here/tools/test-desktop" stop "$state"; rm -rf "$work"' EXIT
export APPDATA=$work/appdata
# The effect files are found through the working directory's "shaders" folder.
cd "$here/resources"

"$bench" frame
"$bench" latency "$seconds" 2>/dev/null | grep clicks

cpu() {  # cpu NAME COMMAND...: CPU seconds per wall second over $seconds
    local name=$1; shift
    /usr/bin/time -v -o "$work/$name.time" timeout -s INT "$((seconds + 5))" "$@" >"$work/$name.out" 2>&1 || true
    awk -F': ' -v s="$seconds" '/User time/ {u = $2} /System time/ {y = $2} END {printf "%.3f", (u + y) / s}' \
        "$work/$name.time"
}
# The preview ends itself after $seconds and says how many frames it drew.
preview=$(cpu preview "$bench" run "$seconds")
preview_fps=$(awk -v s="$seconds" '/preview frames/ {printf "%.1f", $3 / s}' "$work/preview.out")
eval "$("$here/tools/test-desktop" start --monitors 1 --size 1280x720)"
state=$TEST_DESKTOP_STATE
json="[{\"x\":0,\"y\":0,\"width\":480,\"height\":270},\"gentle_drift\",1.0,\"#6366f1\",\"\",0,null,null,false,\"top_right\",60,true,1.0]"
# The overlay child's frame rate from Mesa's own counter (gallium drivers).
mkdir -p "$work/hud"
overlay=$(GALLIUM_HUD=fps GALLIUM_HUD_DUMP_DIR=$work/hud \
          cpu overlay timeout -s INT "$seconds" "$child" --overlay-child "$json")
overlay_fps=$(awk '{n++; t += $1} END {if (n) printf "%.1f", t / n; else print "nan"}' "$work/hud/fps" 2>/dev/null || echo nan)
echo "480x270 gentle_drift, CPU seconds per second (frames per second):" \
     "preview $preview ($preview_fps), overlay child $overlay ($overlay_fps)"
echo "  per second ratio $(echo "$preview $overlay" | awk '{printf "%.2f", $1 / $2}')x," \
     "per frame ratio $(echo "$preview $preview_fps $overlay $overlay_fps" | awk '{printf "%.2f", ($1 / $2) / ($3 / $4)}')x"
