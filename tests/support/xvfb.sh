#!/usr/bin/env bash
# Runs a command under a virtual X server of its own: xvfb.sh COMMAND [ARGUMENTS...].
# The server picks a free display itself and reports it (-displayfd), so any number of these can start at
# once, in one test run or in several; xvfb-run -a can hand two servers starting together the same display.
# -noreset: a server that resets when its last client leaves refuses the connections that come meanwhile.
set -euo pipefail
report=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$report" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null || true; wait $server 2>/dev/null || true; rm -f "$report"' EXIT
for _ in $(seq 100); do
    [ -s "$report" ] && break
    kill -0 $server 2>/dev/null || { echo "xvfb.sh: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
[ -s "$report" ] || { echo "xvfb.sh: Xvfb reported no display" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$report")
"$@"
