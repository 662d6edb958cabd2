#!/usr/bin/env bash
# Times gThumb, the photo browser a user might pick instead, showing a folder of pictures as thumbnails with
# its thumbnail cache empty: from launch and from its window appearing until the last thumbnail file is
# written. Run under an X server:  gthumb_thumbnails.sh FOLDER RUNS
# Prints the medians in milliseconds and how many runs they are taken over: "after-window after-launch runs".
set -euo pipefail
folder=$1
runs=$2
pictures=$(find "$folder" -maxdepth 1 -type f | wc -l)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for run in $(seq "$runs"); do
    home=$work/home-$run
    mkdir -p "$home"
    start=$(date +%s%N)
    # A fresh home each time: no thumbnails, no settings; no accessibility bus or settings daemon to start.
    HOME=$home XDG_CACHE_HOME=$home/.cache XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
        NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory setsid dbus-run-session -- gthumb "$folder" >/dev/null 2>&1 &
    browser=$!
    shown=""
    for _ in $(seq 2000); do
        if [ -z "$shown" ] && xdotool search --onlyvisible --class gthumb >/dev/null 2>&1; then
            shown=$(date +%s%N)
        fi
        written=$( (find "$home/.cache/thumbnails" -name '*.png' 2>/dev/null || true) | wc -l)
        [ -n "$shown" ] && [ "$written" -ge "$pictures" ] && break
        sleep 0.01
    done
    # The moment the last thumbnail file was written, from the files themselves.
    last=$( (find "$home/.cache/thumbnails" -name '*.png' -printf '%T@\n' 2>/dev/null || true) | sort -n | tail -1)
    # Every process of the run ends before the next starts, so that no window of this one is taken for the
    # next one's.
    kill -- -"$browser" 2>/dev/null || true
    for _ in $(seq 300); do
        kill -0 -- -"$browser" 2>/dev/null || break
        sleep 0.01
    done
    kill -KILL -- -"$browser" 2>/dev/null || true
    wait "$browser" 2>/dev/null || true
    # Now and then gThumb shows its window and writes no thumbnail at all; such a run is counted, not timed.
    if [ -z "$shown" ] || [ "$written" -lt "$pictures" ]; then
        echo "gThumb run $run: window ${shown:+shown}${shown:-not seen}, $written of $pictures thumbnails written" >&2
        continue
    fi
    awk -v last="$last" -v start="$start" -v shown="$shown" \
        'BEGIN { printf "%.1f %.1f\n", last * 1000 - shown / 1e6, last * 1000 - start / 1e6 }'
done >"$work/times"
timed=$(wc -l <"$work/times")
[ "$timed" -gt 0 ] || exit 1
median() { sort -n | awk '{ value[NR] = $1 } END { print value[int((NR + 1) / 2)] }'; }
echo "$(cut -d' ' -f1 "$work/times" | median) $(cut -d' ' -f2 "$work/times" | median) $timed"
