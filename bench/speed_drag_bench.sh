#!/usr/bin/env bash
# An Effect Speed drag with two effect overlays running, for the whole
# application on a private three-monitor desktop: a stand-in game window
# (xmessage) is fullscreen on monitor 1, overlays cover monitors 0 and 2.
# The speed is changed every 100 ms across its range (0.1 to 3.0) for the
# drag, the way the settings window's slider writes it, after an idle phase
# of the same length as the baseline. Prints, per phase:
#   - frames each overlay child presented and frames dropped (an interval
#     longer than twice the child's median interval in the idle phase, the
#     frames a gap of that length stands for; a restarted child counts its
#     whole gap), from the children's frame log (ORBALUNE_FRAME_LOG);
#   - the main process's CPU seconds per second, and the drag's ratio to idle.
#
#   bench/speed_drag_bench.sh BUILD_DIR [SECONDS] [WxH]
#
# The edits reach the application through its settings file (the watch
# loop's reload), not through the slider's own widget; both end in the same
# live tuning of the running children.
set -euo pipefail

build=${1:?usage: speed_drag_bench.sh BUILD_DIR [SECONDS] [WxH]}
seconds=${2:-5}
size=${3:-640x360}
here=$(cd "$(dirname "$0")/.." && pwd)
w=${size%x*} h=${size#*x}
effect=${EFFECT:-aurora_drift}

eval "$("$here/tools/test-desktop" start --monitors 3 --size "$size")"
work=$(mktemp -d)
app_pid= game_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    "$here/tools/test-desktop" stop "$TEST_DESKTOP_STATE"
    rm -rf "$work"
}
trap cleanup EXIT

settings=$work/appdata/Orbalune/settings.json
mkdir -p "$(dirname "$settings")" "$work/frames"
echo "{\"enabled\": true, \"mode\": \"$effect\", \"transition_duration\": 0}" > "$settings"
APPDATA=$work/appdata ORBALUNE_FRAME_LOG=$work/frames "${APP:-$build/src/orbalune}" > "$work/app.log" 2>&1 &
app_pid=$!
until grep -q '"enabled": false' "$settings" 2>/dev/null; do sleep 0.1; done

xmessage -name game -geometry +$((w + 50))+50 "game" &
game_pid=$!
until game=$(xdotool search --class Xmessage 2>/dev/null | head -1) && [ -n "$game" ]; do sleep 0.1; done
sed -i 's/"enabled": false/"enabled": true/' "$settings"
wmctrl -i -a "$game"
sleep 0.2
wmctrl -i -r "$game" -b add,fullscreen
for _ in $(seq 1 200); do
    [ "$(pgrep -P "$app_pid" -f orbalune-overlay | wc -l)" -ge 2 ] && break
    sleep 0.1
done
[ "$(pgrep -P "$app_pid" -f orbalune-overlay | wc -l)" -ge 2 ] || { echo "no overlays" >&2; cat "$work/app.log" >&2; exit 1; }
sleep 2  # past the children's start

# The phases, timed on the steady clock the children log with.
python3 - "$app_pid" "$settings" "$effect" "$seconds" > "$work/phases.txt" <<'PY'
import json, os, sys, time
pid, path, effect, seconds = int(sys.argv[1]), sys.argv[2], sys.argv[3], float(sys.argv[4])
tick = os.sysconf("SC_CLK_TCK")
def cpu():
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick
def phase(name, step):
    start, start_cpu = time.monotonic(), cpu()
    i = 0
    while time.monotonic() - start < seconds:
        if step: step(i)
        i += 1
        time.sleep(0.1)
    end, end_cpu = time.monotonic(), cpu()
    print(name, int(start * 1e6), int(end * 1e6), end_cpu - start_cpu)
def drag(i):
    with open(path) as f:
        data = json.load(f)
    data.setdefault("effect_speed", {})[effect] = round(0.1 + (i % 30) * 0.1, 2)
    tmp = path + ".drag"
    with open(tmp, "w") as f:
        json.dump(data, f, indent=2)
    os.replace(tmp, path)
phase("idle", None)
phase("drag", drag)
PY
sleep 1  # the children's logs are written every 16 frames
kill -TERM "$app_pid"; wait "$app_pid" 2>/dev/null || true
app_pid=

python3 - "$work/phases.txt" "$work/frames" <<'PY'
import os, statistics, sys
phases = {}
for line in open(sys.argv[1]):
    name, start, end, cpu = line.split()
    phases[name] = (int(start), int(end), float(cpu))
files = sorted(f for f in os.listdir(sys.argv[2]) if f.startswith("frames-"))
logs = [[int(x) for x in open(os.path.join(sys.argv[2], f))] for f in files]
print(f"overlay children seen: {len(logs)} (2 when none restarted)")
def dropped(times, start, end, median):
    inside = [t for t in times if start <= t <= end]
    gaps = [b - a for a, b in zip(inside, inside[1:])]
    # A child that is gone or new during the phase leaves a gap at its edge.
    if inside:
        gaps += [inside[0] - start, end - inside[-1]]
    else:
        gaps = [end - start]
    lost = sum(max(0, round(g / median) - 1) for g in gaps if g > 2 * median)
    return len(inside), lost
idle_start, idle_end, idle_cpu = phases["idle"]
all_times = sorted(t for log in logs for t in log)
for name in ("idle", "drag"):
    start, end, cpu = phases[name]
    frames = lost = 0
    for log in logs:
        idle = [t for t in log if idle_start <= t <= idle_end]
        if len(idle) < 3:
            continue
        median = statistics.median(b - a for a, b in zip(idle, idle[1:]))
        n, d = dropped(log, start, end, median)
        frames += n
        lost += d
    seconds = (end - start) / 1e6
    print(f"{name}: {frames} frames presented, {lost} dropped; main process {cpu / seconds:.3f} CPU s/s")
drag_cpu = phases["drag"][2] / ((phases["drag"][1] - phases["drag"][0]) / 1e6)
base_cpu = idle_cpu / ((idle_end - idle_start) / 1e6)
print(f"main-process CPU, drag / idle: {drag_cpu / base_cpu:.2f}x" if base_cpu > 0 else
      f"main-process CPU during the drag: {drag_cpu:.3f} s/s (idle: no measurable CPU)")
PY
