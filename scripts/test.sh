#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds ぽこぺり twice (a normal build and one with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both. Fails when any build or test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)
scripts/build.sh build
scripts/build.sh build-sanitize -DPOKOPERI_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

# The printing tests start a private print server as root, through sudo when not run as root: sudo asks for
# its password here, if it asks, rather than in the middle of the tests.
ready_for_root() {
    [ "$(id -u)" -eq 0 ] || sudo -v
}

echo "== tests: normal build"
ready_for_root
ctest --test-dir build --output-on-failure --parallel "$jobs"
echo "== tests: AddressSanitizer and UndefinedBehaviorSanitizer build"
ready_for_root
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"
