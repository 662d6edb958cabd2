#!/usr/bin/env bash
# Installs the build into a fresh scratch root, as `cmake --install` does for a user: install.sh BUILD ROOT.
# The program lands in ROOT/usr/bin, its shared files in ROOT/usr/share.
set -euo pipefail
build=$1
root=$2
rm -rf "$root"
cmake --install "$build" --prefix "$root/usr" >/dev/null
