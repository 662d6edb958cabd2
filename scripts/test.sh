#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds ぽこぺり twice (a normal build and one with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both. Fails when any build or test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)
scripts/build.sh build
scripts/build.sh build-sanitize -DPOKOPERI_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

echo "== tests: normal build"
ctest --test-dir build --output-on-failure --parallel "$jobs"
echo "== tests: AddressSanitizer and UndefinedBehaviorSanitizer build"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"
