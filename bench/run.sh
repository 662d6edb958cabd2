#!/usr/bin/env bash
# Runs the benchmarks on a release build and prints each figure beside its floor, measured in the same run.
#   bench/run.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-40}
scripts/setup.sh >/dev/null
scripts/build.sh build-bench -DCMAKE_BUILD_TYPE=Release -DPOKOPERI_TESTS=OFF >/dev/null
results=$(mktemp -d)

# Start-up to the main window painted, against an empty Qt window of the same size, under one X server.
# The program runs from a copy of the build folder so that no settings of a real user are read.
program=$results/program
mkdir -p "$program"
cp build-bench/bench/startup_pokoperi build-bench/bench/startup_floor "$program/"
xvfb-run -a -s "-screen 0 1024x768x24" \
    hyperfine --shell=none --warmup 5 --runs "$runs" --export-csv "$results/startup.csv" \
    -n floor "$program/startup_floor" -n pokoperi "$program/startup_pokoperi" >/dev/null 2>&1
awk -F, 'NR > 1 { median[$1] = $4 }
    END { printf "start-up to the main window: %.1f ms, floor (empty Qt window) %.1f ms, ratio %.2f (target 1.30 at most)\n",
          median["pokoperi"] * 1000, median["floor"] * 1000, median["pokoperi"] / median["floor"] }' "$results/startup.csv"

# A 12-megapixel JPEG for a 145 x 113 thumbnail, against libjpeg's own 1/8-scale decode and a full load.
build-bench/bench/picture_loading --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null >"$results/pictures.csv"
awk -F, '/_median"?,/ { gsub(/"/, "", $1); sub(/_median/, "", $1); time[$1] = $3 }
    END { printf "12-megapixel JPEG as a thumbnail: %.1f ms, floor (libjpeg at 1/8) %.1f ms, ratio %.2f (target 1.20 at most); full load %.1f ms (thumbnail takes %.2f of it)\n",
          time["thumbnail"], time["libjpegAtOneEighth"], time["thumbnail"] / time["libjpegAtOneEighth"],
          time["fullPicture"], time["thumbnail"] / time["fullPicture"] }' "$results/pictures.csv"
rm -rf "$results"
