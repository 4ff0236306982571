#!/bin/sh
# x_pointer.sh start|stop DIR — a hand on the X pointer for Windows tests run
# under Wine, where SendInput stays inside Wine and the X server and its
# window manager never see the click a user would make. A test writes "X Y"
# into DIR/request (renamed into place); this clicks there with xdotool and
# answers with DIR/done. CTest starts and stops it as a fixture.
set -eu
command=$1
dir=$2
case $command in
start)
    rm -rf "$dir"
    mkdir -p "$dir"
    (
        trap 'exit 0' TERM
        # Never outlives a run that forgot to stop it by more than ten minutes.
        end=$(($(date +%s) + 600))
        while [ "$(date +%s)" -lt "$end" ]; do
            if [ -f "$dir/request" ]; then
                read -r x y < "$dir/request" || true
                rm -f "$dir/request"
                xdotool mousemove --sync "$x" "$y" click 1 || true
                : > "$dir/done"
            fi
            sleep 0.05
        done
    ) </dev/null >/dev/null 2>&1 &
    echo $! > "$dir/pid"
    ;;
stop)
    if [ -f "$dir/pid" ]; then kill "$(cat "$dir/pid")" 2>/dev/null || true; fi
    rm -rf "$dir"
    ;;
*)
    echo "usage: x_pointer.sh start|stop DIR" >&2
    exit 2
    ;;
esac
