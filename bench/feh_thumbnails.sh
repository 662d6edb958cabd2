#!/usr/bin/env bash
# Times feh, the light picture viewer a user might pick instead, showing a folder of pictures as thumbnails
# at the page list's slot size (feh keeps no thumbnails between runs unless asked): from launch until its
# window has drawn the thumbnails. feh shows its window empty first; the window's content is read back from
# the X server until it has changed from that and then not changed for half a second, and the moment of its
# last change is taken.
# Run under an X server:  feh_thumbnails.sh FOLDER     prints the milliseconds
set -euo pipefail
folder=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
start=$(date +%s%N)
HOME=$home setsid feh --thumbnails --thumb-width 145 --thumb-height 113 "$folder" >/dev/null 2>&1 &
viewer=$!
window=""
for _ in $(seq 2000); do
    window=$(xdotool search --onlyvisible --class feh 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.005
done
drawn=""
if [ -n "$window" ]; then
    empty=$(xwd -id "$window" -silent 2>/dev/null | md5sum)
    last=$empty
    changed=""
    for _ in $(seq 3000); do
        now=$(date +%s%N)
        content=$(xwd -id "$window" -silent 2>/dev/null | md5sum)
        if [ "$content" != "$last" ]; then
            last=$content
            changed=$now
        elif [ -n "$changed" ] && [ $((now - changed)) -gt 500000000 ]; then
            drawn=$changed
            break
        fi
        sleep 0.002
    done
fi
kill -- -"$viewer" 2>/dev/null || true
wait "$viewer" 2>/dev/null || true
[ -n "$drawn" ] || { echo "feh showed no window, or its window never settled" >&2; exit 1; }
awk -v start="$start" -v drawn="$drawn" 'BEGIN { printf "%.1f\n", (drawn - start) / 1e6 }'
