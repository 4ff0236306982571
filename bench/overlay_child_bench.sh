#!/usr/bin/env bash
# Whole-process cost of an overlay child against a bare SDL2 window running
# the same frame loop, on a private test desktop: peak resident memory and
# CPU seconds per second of wall time (from /usr/bin/time -v), then the time
# from start to the first presented frame.
#
#   bench/overlay_child_bench.sh BUILD_DIR [SECONDS]
#
# With BASELINE_CHILD set to another overlay child executable (an earlier
# build's, which takes the same arguments), that one is measured in the same
# run too.
set -euo pipefail

build=${1:?usage: overlay_child_bench.sh BUILD_DIR [SECONDS]}
seconds=${2:-10}
here=$(cd "$(dirname "$0")/.." && pwd)
exe=$build/src/orbalune-overlay
bare=$build/tools/bare_sdl_window
start_bench=$build/bench/overlay_child_start_bench

eval "$("$here/tools/test-desktop" start --monitors 2 --size 1920x1080)"
work=$(mktemp -d)
trap '"$here/tools/test-desktop" stop "$TEST_DESKTOP_STATE"; rm -rf "$work"' EXIT
mkdir -p "$work/appdata/Orbalune/shaders"

shader=$here/resources/shaders/aurora_drift.glsl
shader_id=aurora_drift
shader_file=$shader
if [ ! -f "$shader" ]; then
    shader_id=bench_waves
    cat > "$work/appdata/Orbalune/shaders/bench_waves.glsl" <<'GLSL'
#version 330 core
uniform vec2 iResolution;
uniform float iTime;
out vec4 fragColor;
void main() {
    vec2 uv = gl_FragCoord.xy / iResolution;
    fragColor = vec4(0.5 + 0.5 * sin(uv.x * 10.0 + iTime), uv.y, 0.5, 1.0);
}
GLSL
    shader_file=$work/appdata/Orbalune/shaders/bench_waves.glsl
fi

# measure NAME COMMAND...: runs COMMAND for $seconds, ended by SIGINT (a quit
# request for SDL), and prints "NAME max_rss_kb cpu_per_second pss_kb"; the
# proportional set size (shared library pages split among their users) is
# sampled half-way.
measure() {
    local name=$1; shift
    APPDATA=$work/appdata /usr/bin/time -v -o "$work/$name.time" \
        timeout -s INT "$seconds" "$@" >"$work/$name.out" 2>&1 &
    local runner=$!
    sleep $((seconds / 2))
    local timer command pss=0
    timer=$(pgrep -P "$runner" | head -1)
    command=$(pgrep -P "$timer" | head -1)
    pss=$(awk '/^Pss:/ {print $2}' "/proc/$command/smaps_rollup" 2>/dev/null || echo 0)
    wait "$runner" || true
    local rss user sys
    rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/$name.time")
    user=$(awk -F': ' '/User time/ {print $2}' "$work/$name.time")
    sys=$(awk -F': ' '/System time/ {print $2}' "$work/$name.time")
    echo "$name $rss $(echo "($user + $sys) / $seconds" | bc -l) $pss"
}

json() {  # json X Y W H MODE
    echo "[{\"x\":$1,\"y\":$2,\"width\":$3,\"height\":$4},\"$5\",1.0,\"#6366f1\",\"\",0,null,null,false,\"top_right\",60,true,1.0]"
}

results=$work/results
{
    measure plain_1080 "$exe" --overlay-child "$(json 1920 0 1920 1080 static_color)"
    measure bare_surface_1080 "$bare" surface 1920 0 1920 1080 60
    measure shader_360 "$exe" --overlay-child "$(json 1920 0 640 360 "$shader_id")"
    measure bare_gl_360 "$bare" gl 1920 0 640 360 60 "$shader_file"
    if [ -n "${BASELINE_CHILD:-}" ]; then
        measure baseline_plain_1080 "$BASELINE_CHILD" --overlay-child "$(json 1920 0 1920 1080 static_color)"
        measure baseline_shader_360 "$BASELINE_CHILD" --overlay-child "$(json 1920 0 640 360 "$shader_id")"
    fi
} | tee "$results"

ratio() {  # ratio A B FIELD
    awk -v a="$1" -v b="$2" -v f="$3" '$1 == a {x = $f} $1 == b {y = $f} END {printf "%.2f", x / y}' "$results"
}
echo
echo "plain (static_color, 1920x1080, 60 fps) vs bare SDL surface window:"
echo "  memory $(ratio plain_1080 bare_surface_1080 2)x (pss $(ratio plain_1080 bare_surface_1080 4)x)   cpu $(ratio plain_1080 bare_surface_1080 3)x"
echo "shader ($shader_id, 640x360, 60 fps) vs bare SDL OpenGL window drawing the same shader:"
echo "  memory $(ratio shader_360 bare_gl_360 2)x (pss $(ratio shader_360 bare_gl_360 4)x)   cpu $(ratio shader_360 bare_gl_360 3)x"
# CPU after the fade: a still overlay (solid black, transition 500 ms) from
# 3 s after its start, against the bare surface window over the same span,
# from utime + stime in /proc.
cpu_after_fade() {  # cpu_after_fade COMMAND...: percent of one core
    APPDATA=$work/appdata "$@" >/dev/null 2>&1 &
    local pid=$! hz; hz=$(getconf CLK_TCK)
    sleep 3
    local a b; a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep "$seconds"
    b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    kill "$pid"; wait "$pid" 2>/dev/null || true  # SIGINT is ignored in a background job
    echo "$a $b $hz $seconds" | awk '{printf "%.3f", 100 * ($2 - $1) / $3 / $4}'
}
still_json="[{\"x\":1920,\"y\":0,\"width\":1920,\"height\":1080},\"solid_black\",1.0,\"#6366f1\",\"\",500]"
still=$(cpu_after_fade "$exe" --overlay-child "$still_json")
bare_still=$(cpu_after_fade "$bare" surface 1920 0 1920 1080 60)
echo "still black overlay after its fade: $still % of a core; bare surface window: $bare_still % of a core"
if [ -n "${BASELINE_CHILD:-}" ]; then
    echo "baseline child, plain: memory $(ratio baseline_plain_1080 bare_surface_1080 2)x   cpu $(ratio baseline_plain_1080 bare_surface_1080 3)x;" \
         "shader: memory $(ratio baseline_shader_360 bare_gl_360 2)x   cpu $(ratio baseline_shader_360 bare_gl_360 3)x"
fi
echo
echo "start -> first presented frame (640x360, transition 0):"
ORBALUNE_EXE=$exe "$start_bench" --benchmark_format=console 2>&1 | grep -E "_(median|max|mean)"
if [ -n "${BASELINE_CHILD:-}" ]; then
    echo "baseline child:"
    ORBALUNE_EXE=$BASELINE_CHILD "$start_bench" --benchmark_format=console 2>&1 | grep -E "_(median|max|mean)"
fi
