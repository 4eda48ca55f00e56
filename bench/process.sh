#!/usr/bin/env bash
# Process-level figures of a Release build: start to first frame, the
# screenshot against a minimal SDL2 program, idle cost, peak memory after
# every screen in a window, binary size, and growth with larger content.
# usage: bench/process.sh [build/release]   (needs Xvfb and xdotool)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
cradle=$build/cradle
minimal=$build/bench/minimal_png
runs=${RUNS:-21}
work=$(mktemp -d)
trap 'kill ${xvfb:-} 2>/dev/null || true; rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
now_ms() { date +%s.%N | awk '{ printf "%.3f", $1 * 1000 }'; }
wall_ms() {  # median wall time of a command, in ms
    for _ in $(seq "$runs"); do
        local t0 t1
        t0=$(now_ms); "$@" >/dev/null 2>&1; t1=$(now_ms)
        echo "$t1 - $t0" | bc
    done | median
}

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo

echo "== start to first frame (software renderer, no display, 360x720 at scale 1)"
for _ in $(seq "$runs"); do
    "$cradle" --screenshot "$work/home.png" --timing 2>&1 >/dev/null | tr ',' '\n' | awk '/first frame/ { print $(NF-1) }'
done | median | xargs printf "  main() to first frame: %s ms (median of $runs)\n"
printf "  whole process, screenshot written: %s ms\n" "$(wall_ms "$cradle" --screenshot "$work/home.png")"
"$cradle" --screenshot "$work/home.png" --timing 2>&1 | sed 's/^/  phases: /'
echo

echo "== screenshot against the minimal SDL2 program"
font=$build/fonts/NotoSans-Regular.ttf
ours=$(wall_ms "$cradle" --screenshot "$work/ours.png")
least=$(wall_ms "$minimal" "$font" "$work/least.png")
printf "  cradle --screenshot: %s ms, minimal program: %s ms, ratio %.2f\n" "$ours" "$least" "$(echo "$ours / $least" | bc -l)"
echo

echo "== binary size"
strip -o "$work/cradle.stripped" "$cradle"
printf "  stripped cradle: %s bytes\n" "$(stat -c %s "$work/cradle.stripped")"
echo

Xvfb -displayfd 3 -screen 0 800x1000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

# CPU seconds (user + system) a process has used so far.
cpu_s() { awk -v hz="$(getconf CLK_TCK)" '{ printf "%.3f", ($14 + $15) / hz }' "/proc/$1/stat"; }
idle() {
    local label=$1
    shift
    "$cradle" --stats "$@" 2>"$work/stats" &
    local app=$!
    xdotool search --sync --onlyvisible --name '^Cradle$' >/dev/null
    sleep 1
    local before after
    before=$(cpu_s "$app")
    sleep 10
    after=$(cpu_s "$app")
    kill -TERM "$app"
    wait "$app" || true
    printf "  %s: %s CPU seconds in 10 s (%.2f%% of one core), %s\n" "$label" \
        "$(echo "$after - $before" | bc)" "$(echo "($after - $before) * 10" | bc -l)" "$(grep "^stats" "$work/stats")"
}
echo "== idle window, 10 s untouched (after 1 s to settle)"
idle "frames on demand"
idle "--continuous" --continuous
echo

echo "== peak resident memory after every screen in a window"
/usr/bin/time -f "%M" -o "$work/rss" "$cradle" --script bench/visit_everything.script >/dev/null 2>&1
printf "  peak RSS: %s KB\n" "$(cat "$work/rss")"
echo

echo "== growth: content 4 and 16 times larger (generated)"
for factor in 1 4 16; do
    dir=$work/screens-$factor
    cp -r screens "$dir"
    if [ "$factor" -gt 1 ]; then
        for f in "$dir"/content/*/*.md; do
            body=$(tail -n +2 "$f")
            { head -n 1 "$f"; for _ in $(seq "$factor"); do printf '%s\n\n' "$body"; done; } > "$f.new"
            mv "$f.new" "$f"
        done
    fi
    bytes=$(cat "$dir"/content/*/*.md | wc -c)
    load=$(for _ in $(seq "$runs"); do
        "$cradle" --screenshot "$work/g.png" --screens "$dir" --timing 2>&1 >/dev/null | tr ',' '\n' | awk '/load/ { print $(NF-1) }'
    done | median)
    /usr/bin/time -f "%M" -o "$work/rss" "$cradle" --check --screens "$dir" >/dev/null 2>&1
    printf "  x%-2s content %8s bytes: load %s ms, peak RSS of --check %s KB\n" "$factor" "$bytes" "$load" "$(cat "$work/rss")"
done
