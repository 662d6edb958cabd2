#!/usr/bin/env bash
# Builds the Debian package of a build folder: package.sh BUILD [OUT] (OUT is BUILD/package by default).
# cpack reads the names of the files it packs in the locale's encoding, and the manual's name is Japanese:
# in the C locale (no LANG, as after su - or on a fresh machine) it cannot find that file. It runs in the
# C.UTF-8 locale, which every Debian has, whatever the caller's.
set -euo pipefail
build=$1
out=${2:-$build/package}
LC_ALL=C.UTF-8 cpack --config "$build/CPackConfig.cmake" -B "$out"
