#!/usr/bin/env bash
# Soak: the application with two shader overlays and the system widget on a
# three-monitor test desktop (small monitors) for a long time. Samples every
# process's resident memory (VmRSS) and reports each one's slope by least
# squares in KB per minute (and as a share of its mean size per hour), the
# overlay children that were replaced, and every line the application and its
# children wrote. Target: flat memory, no lines.
#
#   bench/soak_bench.sh BUILD_DIR [SECONDS=3600] [SAMPLE_EVERY=10] [FPS=30]
#
# Needs BUILD_DIR/src/orbalune and orbalune-overlay. The first minute (or the
# first sixth of a shorter run) is warm-up and left out of the slopes.
set -euo pipefail
build=${1:?usage: soak_bench.sh BUILD_DIR [SECONDS] [SAMPLE_EVERY] [FPS]}
seconds=${2:-3600}
every=${3:-10}
fps=${4:-30}
here=$(cd "$(dirname "$0")/.." && pwd)
warmup=$((seconds / 6 < 60 ? seconds / 6 : 60))

eval "$("$here/tools/test-desktop" start --monitors 3 --size 640x360 --audio)"
work=$(mktemp -d)
app_pid= game_pid=
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null || true; fi
    if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null || true; fi
    "$here/tools/test-desktop" stop "$TEST_DESKTOP_STATE"
    rm -rf "$work"
}
trap cleanup EXIT

export APPDATA=$work/appdata
settings=$APPDATA/Orbalune/settings.json
mkdir -p "$(dirname "$settings")"
echo '{}' > "$settings"
"$build/src/orbalune" > "$work/app.log" 2>&1 &
app_pid=$!
until grep -q '"enabled": false' "$settings" 2>/dev/null; do sleep 0.1; done
sleep 3  # past the start-up card; the settings window takes the focus

# The "game": a picture window made fullscreen on the middle monitor.
display -title soak_game -geometry +700+40 rose: &
game_pid=$!
until wmctrl -l | grep -q soak_game; do sleep 0.1; done
wmctrl -a soak_game
wmctrl -r soak_game -b add,fullscreen

# Two different shader effects on monitors 0 and 2, the widget on monitor 0.
python3 - "$settings" "$fps" <<'PY'
import json, sys
path, fps = sys.argv[1], int(sys.argv[2])
s = json.load(open(path))
s.update({
    "enabled": True, "per_monitor_enabled": True, "overlay_fps": fps, "transition_duration": 0,
    "monitor_settings": {
        "monitor_0": {"mode": "plasma_bloom", "opacity": 1.0, "static_color": "#0a0a0f", "custom_image_path": ""},
        "monitor_2": {"mode": "data_fracture", "opacity": 1.0, "static_color": "#0a0a0f", "custom_image_path": ""},
    },
    "system_widget_enabled": True, "system_widget_monitor": 0,
})
json.dump(s, open(path + ".new", "w"), indent=2)
PY
mv "$settings.new" "$settings"

overlay_children() {
    for pid in $(pgrep -P "$app_pid" || true); do
        grep -q -- '--overlay-child' "/proc/$pid/cmdline" 2>/dev/null && echo "$pid"
    done
}
deadline=$((SECONDS + 20))
until [ "$(overlay_children | wc -l)" -eq 2 ]; do
    if [ $SECONDS -ge $deadline ]; then
        echo "soak: the two overlays did not start" >&2; cat "$work/app.log" >&2; exit 1
    fi
    sleep 0.2
done

# One line per sample and process: elapsed seconds, role, pid, VmRSS in KB.
echo "soak: ${seconds} s, a sample every ${every} s, overlays at ${fps} fps (warm-up ${warmup} s)"
start=$SECONDS
while [ $((SECONDS - start)) -lt "$seconds" ]; do
    t=$((SECONDS - start))
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$app_pid/status" 2>/dev/null) || { echo "soak: the application ended" >&2; break; }
    echo "$t main $app_pid $rss" >> "$work/samples"
    for pid in $(overlay_children); do
        rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null) || continue
        echo "$t overlay $pid $rss" >> "$work/samples"
    done
    sleep "$every"
done

awk -v warmup="$warmup" '
    $1 >= warmup {
        key = $2 " " $3; n[key]++
        sx[key] += $1 / 60; sy[key] += $4; sxx[key] += ($1 / 60) ^ 2; sxy[key] += ($1 / 60) * $4
        if (!(key in first)) first[key] = $4
        last[key] = $4
    }
    END {
        printf "%-8s %8s %8s %10s %10s %12s %12s\n", "process", "pid", "samples", "first KB", "last KB", "KB/min", "%/hour"
        for (key in n) {
            split(key, part, " ")
            d = n[key] * sxx[key] - sx[key] ^ 2
            slope = d > 0 ? (n[key] * sxy[key] - sx[key] * sy[key]) / d : 0
            mean = sy[key] / n[key]
            printf "%-8s %8s %8d %10d %10d %12.2f %12.3f\n", part[1], part[2], n[key], first[key], last[key],
                   slope, 100 * slope * 60 / mean
        }
    }' "$work/samples"
overlays=$(awk '$2 == "overlay" {print $3}' "$work/samples" | sort -u | wc -l)
echo "overlay processes seen: $overlays (2 means none was replaced)"
if [ -f "$APPDATA/Orbalune/orbalune.log" ]; then
    echo "warning and error lines in the log file: $(grep -c -E '\] \[(warning|error)\] ' "$APPDATA/Orbalune/orbalune.log" || true)"
fi
lines=$(wc -l < "$work/app.log")
echo "lines written by the application and its children: $lines"
sort "$work/app.log" | uniq -c | sort -rn | head -20
