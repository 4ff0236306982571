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
    /usr/bin/time -v -o "$work/$name.time" timeout -s INT "$seconds" "$@" >/dev/null 2>&1 || true
    awk -F': ' -v s="$seconds" '/User time/ {u = $2} /System time/ {y = $2} END {printf "%.3f", (u + y) / s}' \
        "$work/$name.time"
}
preview=$(cpu preview "$bench" run $((seconds + 5)))
eval "$("$here/tools/test-desktop" start --monitors 1 --size 1280x720)"
state=$TEST_DESKTOP_STATE
json="[{\"x\":0,\"y\":0,\"width\":480,\"height\":270},\"gentle_drift\",1.0,\"#6366f1\",\"\",0,null,null,false,\"top_right\",60,true,1.0]"
overlay=$(cpu overlay "$child" --overlay-child "$json")
echo "CPU per second, 480x270 gentle_drift: preview $preview, overlay child $overlay," \
     "ratio $(echo "$preview $overlay" | awk '{printf "%.2f", $1 / $2}')x"
