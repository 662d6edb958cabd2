#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds ぽこぺり and starts it. Only what starting needs is built: the
# program (which puts its manual beside itself), its metafile helper and its printer module; scripts/test.sh
# builds the tests and bench/run.sh the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build -- pokoperi pokoperi-wmf pokoperi_printer
exec build/pokoperi
