#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer) and runs each for a
# bounded time, all at once: the record reader on the program's four field lists, and the picture loader
# seeded with the project's BMP, GIF, JPEG and WMF test pictures (metafiles through the helper program).
#   scripts/fuzz.sh [SECONDS]   (60 by default)
# Fails when a target finds a crash, a hang, a leak or a sanitizer report; the input that found it is kept
# in build-fuzz/findings/ to become a regression test.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/setup.sh >/dev/null
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DPOKOPERI_FUZZ=ON -DPOKOPERI_TESTS=OFF -DPOKOPERI_BENCH=OFF >/dev/null
cmake --build build-fuzz --parallel --target fuzz_record fuzz_picture pokoperi-wmf

findings=$PWD/build-fuzz/findings
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$findings"
mkdir -p "$findings"

# fuzz NAME TARGET PROCESSES SEED... : copies the seeds into a fresh corpus and runs the target on it in the
# background, in that many processes at once.
pids=()
names=()
fuzz() {
    local name=$1 target=$2 processes=$3
    shift 3
    mkdir -p "$work/$name"
    [ $# -eq 0 ] || cp "$@" "$work/$name/"
    ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "build-fuzz/fuzz/$target" "$work/$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=3072 \
        -artifact_prefix="$findings/$name-" -print_final_stats=1 \
        $([ "$processes" -gt 1 ] && echo "-fork=$processes") >"$work/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
}

data=tests/data
shopt -s nullglob
# Each metafile starts a helper process: that target gets more processes to try as many inputs.
fuzz record fuzz_record 1 fuzz/seeds/record/*
fuzz bmp fuzz_picture 1 "$data"/bmp/*.bmp "$data"/broken/*.bmp "$data"/faults/*.bmp
fuzz gif fuzz_picture 1 "$data"/gif/*.gif "$data"/broken/*.gif
fuzz jpeg fuzz_picture 1 "$data"/jpeg/*.jpg "$data"/broken/*.jpg
fuzz wmf fuzz_picture 8 "$data"/wmf/*.wmf "$data"/faults/*.wmf

failed=0
for i in "${!pids[@]}"; do
    name=${names[$i]}
    if wait "${pids[$i]}"; then
        echo "fuzz $name: clean, $(grep -oE '^#[0-9]+' "$work/$name.log" | tail -1 | tr -d '#') inputs in ${seconds} s"
    else
        failed=1
        echo "fuzz $name: FAILED"
        grep -a -E 'ERROR|SUMMARY|==[0-9]+==|Test unit written' "$work/$name.log" | head -20
    fi
done
if [ "$failed" -ne 0 ]; then
    echo "fuzz: inputs that found a fault are in $findings"
    exit 1
fi
