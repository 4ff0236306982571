#!/usr/bin/env bash
# Crash safety of the settings file and of an export: a helper saves (or
# exports) two alternating states in a tight loop and is killed with SIGKILL
# at a random moment, ROUNDS times each. After every kill the file must parse
# and be byte for byte either state, and the next start must leave no
# temporary file in the settings folder.
#
#   bench/settings_kill_bench.sh BUILD_DIR [ROUNDS=200]
#
# Builds nothing: needs BUILD_DIR/bench/settings_save_loop
# (ninja -C BUILD_DIR settings_save_loop).
set -euo pipefail

build=${1:?usage: settings_kill_bench.sh BUILD_DIR [ROUNDS]}
rounds=${2:-200}
helper=$build/bench/settings_save_loop
[ -x "$helper" ] || { echo "missing $helper" >&2; exit 1; }

work=$(mktemp -d)
loop_pid=
cleanup() {
    if [ -n "$loop_pid" ]; then kill -9 "$loop_pid" 2>/dev/null || true; wait "$loop_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
for action in save export; do
    old=0 new=0 leftovers=0 saves=0
    for ((i = 1; i <= rounds; i++)); do
        appdata=$work/$action/appdata
        ref=$work/$action/ref
        rm -rf "$work/$action"; mkdir -p "$appdata" "$ref"
        # A foreign key that every save must keep.
        mkdir -p "$appdata/Orbalune"
        echo '{"my_note": "kept", "opacity": 0.5}' > "$appdata/Orbalune/settings.json"
        # A fresh output file each round: "ready" from the round before must
        # not be mistaken for this one's.
        out=$work/$action/out
        APPDATA=$appdata "$helper" "$action" "$ref" > "$out" &
        loop_pid=$!
        until grep -q ready "$out" 2>/dev/null; do sleep 0.005; done
        # A random moment 0..40 ms into the loop (a save takes a few ms).
        sleep "0.0$(printf '%02d' $((RANDOM % 40)))"
        kill -9 "$loop_pid"
        wait "$loop_pid" 2>/dev/null || true
        loop_pid=
        result=$(APPDATA=$appdata "$helper" check "$ref") || { echo "round $i ($action): $result"; failures=$((failures + 1)); continue; }
        read -r _ which left <<< "$result"
        [ "$which" = a ] && old=$((old + 1)) || new=$((new + 1))
        leftovers=$((leftovers + left))
        if [ "$action" = save ] && ! grep -q '"my_note": "kept"' "$appdata/Orbalune/settings.json"; then
            echo "round $i (save): the foreign key was lost"; failures=$((failures + 1))
        fi
    done
    echo "$action: $rounds kills; file was state a $old times, state b $new times;" \
         "temporary files found after the kills: $leftovers (removed at the next start: $([ "$action" = save ] && echo yes || echo 'no: an export folder is the user'"'"'s'))"
done
if [ "$failures" -ne 0 ]; then
    echo "settings_kill_bench: $failures rounds FAILED" >&2
    exit 1
fi
echo "settings_kill_bench: every file parsed and held the old or the new content"
