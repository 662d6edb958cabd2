#!/usr/bin/env bash
# The page list's first screen beside gThumb and feh showing the same six 12-megapixel camera pictures as
# thumbnails, in one run on one X server: in every round each program gets pictures no program has read,
# with the system's file cache dropped before it starts where that is allowed, and the three take turns in
# an order that moves on each round, so that a slow spell of the machine weighs on all alike.
#   bench/peers.sh BUILD-FOLDER [ROUNDS]   (the build folder holds bench/page_list)
# Prints one line per round and the medians, in milliseconds: the list from the menu's click until its
# first screen is painted on the X server; gThumb from its window appearing (and from its launch) until
# its sixth thumbnail file is written; feh from its launch until its window has drawn its thumbnails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
rounds=${2:-7}
if [ -z "${PEERS_ON_SERVER:-}" ]; then
    if ! command -v gthumb >/dev/null || ! command -v feh >/dev/null || ! command -v xdotool >/dev/null; then
        apt-get install -y --no-install-recommends gthumb feh xdotool >/dev/null ||
            { echo "peers.sh: gthumb, feh and xdotool are needed (Debian packages)" >&2; exit 1; }
    fi
    PEERS_ON_SERVER=1 exec tests/support/xvfb.sh "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime

# Whether the file cache could be dropped, so that the next program reads its pictures and its own files
# from the disk; otherwise its pictures are at least files no program has read.
cold() { sync; { echo 3 >/proc/sys/vm/drop_caches; } 2>/dev/null; }

time_pokoperi() {
    local moments
    # Cold as the peers are: a thumbnail cache of its own, empty, never the machine's.
    moments=$(XDG_CACHE_HOME=$1/cache QT_QPA_PLATFORM=xcb "$build/bench/page_list" --first-screen "$1/list" \
        2>/dev/null)
    awk 'NR == 1 { clicked = $1 } NR == 2 { printf "%.1f\n", ($1 - clicked) / 1e6 }' <<<"$moments"
}
# Now and then gThumb writes no thumbnail at all (gthumb_thumbnails.sh tells it); such a run is tried again.
time_gthumb() {
    local attempt times
    for attempt in 1 2 3; do
        [ "$attempt" = 1 ] || cold || true
        times=$(bench/gthumb_thumbnails.sh "$1/gthumb" 1) && { cut -d' ' -f1,2 <<<"$times"; return; }
    done
    return 1
}
time_feh() { bench/feh_thumbnails.sh "$1/feh"; }

programs=(pokoperi gthumb feh)
dropped=yes
for round in $(seq "$rounds"); do
    pictures=$work/round-$round
    "$build/bench/page_list" --make "$pictures/list" >/dev/null 2>&1
    mkdir -p "$pictures/gthumb" "$pictures/feh"
    cp "$pictures"/list/data/camera*.jpg "$pictures/gthumb/"
    cp "$pictures"/list/data/camera*.jpg "$pictures/feh/"
    declare -A took=()
    for turn in 0 1 2; do
        program=${programs[$(((round + turn) % 3))]}
        cold || dropped=no
        took[$program]=$("time_$program" "$pictures")
    done
    read -r gthumbWindow gthumbLaunch <<<"${took[gthumb]}"
    echo "round $round: list ${took[pokoperi]} ms; gThumb $gthumbWindow ms after its window ($gthumbLaunch ms after launch); feh ${took[feh]} ms after launch"
    echo "${took[pokoperi]} $gthumbWindow $gthumbLaunch ${took[feh]}" >>"$work/rounds"
    rm -rf "$pictures"
done
middle() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
range() { sort -n | awk 'NR == 1 { low = $1 } { high = $1 } END { printf "%.2f-%.2f", low, high }'; }
column() { cut -d' ' -f"$1" "$work/rounds" | middle; }
printf "peers, medians of %d rounds (file cache dropped before each program: %s):\n" "$rounds" "$dropped"
printf "  the list's first screen %.0f ms; gThumb %.0f ms after its window appeared (%.0f ms after launch); feh %.0f ms after launch until its thumbnails were drawn\n" \
    "$(column 1)" "$(column 2)" "$(column 3)" "$(column 4)"
printf "  the list takes %.2f of gThumb's time (rounds %s) and %.2f of feh's (rounds %s)\n" \
    "$(awk '{ print $1 / $2 }' "$work/rounds" | middle)" "$(awk '{ print $1 / $2 }' "$work/rounds" | range)" \
    "$(awk '{ print $1 / $4 }' "$work/rounds" | middle)" "$(awk '{ print $1 / $4 }' "$work/rounds" | range)"
