#!/usr/bin/env bash
# Starts the built program under a virtual X server and saves a screenshot: screenshot.sh OUT.png [SECONDS]
# [KEYS...]. Each KEYS argument is sent with xdotool key after the wait (for example ctrl+a).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$1
wait=${2:-2}
shift 2 || shift $#
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    build/pokoperi & program=$!
    sleep "$1"; shift; out=$1; shift
    for keys in "$@"; do xdotool key --delay 100 "$keys"; sleep 0.5; done
    import -window root "$out"
    kill $program' _ "$wait" "$out" "$@"
