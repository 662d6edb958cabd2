#!/usr/bin/env bash
# Configures and builds one build folder: build.sh FOLDER [extra CMake options] [-- TARGET...].
# Without targets everything is built: the program, its tests and its benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$1
shift
options=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    options+=("$1")
    shift
done
[ $# -eq 0 ] || shift
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}"
cmake --build "$folder" --parallel "${targets[@]}"
