#!/usr/bin/env bash
# Builds the fuzz targets and runs each for SECONDS (default 60), side by side.
#   bash fuzz/run.sh [SECONDS [TARGET...]]
# TARGET is a name such as `scene` (fuzz/fuzz_scene.cpp); without one, every
# target in fuzz/ runs. Each starts from its seeds in fuzz/corpus/TARGET/,
# copied into build/fuzz/corpus/TARGET/, so a run never writes into the repo;
# what the fuzzer adds stays in build/ for the next run. Exits non-zero when
# any target finds a crash, a leak, a timeout or runs out of memory; the input
# that did it is kept in build/fuzz/artifacts/fuzz_TARGET/.
set -euo pipefail

seconds="${1:-60}"
shift || true
# shellcheck source=fuzz/build_targets.sh
source "$(dirname "$0")/build_targets.sh"

pids=()
for kind in "${targets[@]}"; do
    if [ ! -x "$build/fuzz_$kind" ]; then
        echo "fuzz_$kind: no such target in $build (is it in fuzz/CMakeLists.txt?)" >&2
        exit 2
    fi
    corpus="$build/corpus/$kind"
    artifacts="$build/artifacts/fuzz_$kind"
    mkdir -p "$corpus" "$artifacts"
    # Seeds are named by their hash, so copying them again adds nothing twice.
    if [ -d "$root/fuzz/corpus/$kind" ]; then
        cp -n "$root/fuzz/corpus/$kind"/* "$corpus"/ 2>/dev/null || true
    fi
    dict=()
    [ -f "$root/fuzz/$kind.dict" ] && dict=(-dict="$root/fuzz/$kind.dict")
    "$build/fuzz_$kind" "$corpus" "${dict[@]}" \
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
    last="$(grep -E '^#[0-9]+' "$log" | tail -1)"
    cov="$(grep -oE 'cov: [0-9]+' <<<"$last" | cut -d' ' -f2)"
    ft="$(grep -oE 'ft: [0-9]+' <<<"$last" | cut -d' ' -f2)"
    if [ "$status" -eq 0 ]; then
        echo "fuzz_$kind: ${runs:-0} executions in ${seconds}s, cov ${cov:-?} ft ${ft:-?}, nothing found"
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
