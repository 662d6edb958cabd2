#!/usr/bin/env bash
# Runs a command on the X display of $DISPLAY under a real window manager (openbox), which places windows,
# decorates them and hands the focus back when a window closes, as a desktop does:
# window_manager.sh COMMAND [ARGUMENTS...]. The command runs once the window manager manages the screen.
set -euo pipefail
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
trap 'kill $manager 2>/dev/null || true; wait $manager 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 $manager 2>/dev/null || { echo "window_manager.sh: openbox did not start" >&2; exit 1; }
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { echo "window_manager.sh: openbox manages no screen" >&2; exit 1; }
"$@"
