#!/usr/bin/env bash
# Builds the fuzz targets, seeds their corpora and runs each for SECONDS
# (default 60), all side by side. Exits non-zero when any target finds
# a crash, a leak, a timeout or runs out of memory; the input that did it is
# kept in build/fuzz/artifacts/TARGET/.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"

if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$root/fuzz" -B "$build" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build"
"$root/fuzz/make_corpus.sh" "$build/corpus"

targets=(scene markdown script picture)
# Layout and painting with the real fonts, seeded from its own small corpus.
targets+=(layout)
mkdir -p "$build/corpus/layout"
cp "$root/fuzz/corpus/layout/"* "$build/corpus/layout/"
pids=()
for kind in "${targets[@]}"; do
    artifacts="$build/artifacts/fuzz_$kind"
    mkdir -p "$artifacts"
    dict=()
    [ -f "$root/fuzz/$kind.dict" ] && dict=(-dict="$root/fuzz/$kind.dict")
    "$build/fuzz_$kind" "$build/corpus/$kind" "${dict[@]}" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts/" -print_final_stats=1 \
        >"$build/fuzz_$kind.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    kind="${targets[$i]}"
    log="$build/fuzz_$kind.log"
    status=0
    wait "${pids[$i]}" || status=$?
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
    [ -n "$runs" ] || runs="$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')"
    if [ "$status" -eq 0 ]; then
        echo "fuzz_$kind: ${runs:-0} executions in ${seconds}s, nothing found"
    else
        failed=1
        finding='ERROR: ([A-Za-z]+Sanitizer|libFuzzer): [a-z-]+|runtime error: .*|SUMMARY: .*'
        what="$(grep -oE "$finding" "$log" | head -1)"
        echo "fuzz_$kind: FOUND after ${runs:-?} executions (exit $status): ${what:-see the log}"
        echo "  log: $log"
        ls "$build/artifacts/fuzz_$kind" | sed "s|^|  input: $build/artifacts/fuzz_$kind/|"
    fi
done
exit "$failed"
