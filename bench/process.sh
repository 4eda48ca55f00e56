#!/usr/bin/env bash
# Process-level figures of a Release build: start to first frame, the
# screenshot against a minimal SDL2 program, idle cost, peak memory after
# every screen in a window, binary size, and growth with larger content.
# usage: bench/process.sh [build/release]   (needs hyperfine, Xvfb, xdotool)
#
# Whole processes are timed with hyperfine without a shell (-N), after
# warm-ups, in rounds that alternate which command goes first, so that a
# ratio comes from runs made side by side in the same measurement.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
cradle=$build/cradle
minimal=$build/bench/minimal_png
rounds=${ROUNDS:-6}     # runs of each command: rounds x per_round
per_round=${PER_ROUND:-5}
runs=${RUNS:-21}        # for the in-process phases (--timing)
work=$(mktemp -d)
trap 'kill ${xvfb:-} 2>/dev/null || true; rm -rf "$work"' EXIT
for tool in hyperfine python3; do
    command -v "$tool" >/dev/null || { echo "bench/process.sh needs $tool (apt-get install $tool)" >&2; exit 1; }
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# side_by_side NAME_A 'COMMAND A' NAME_B 'COMMAND B': every run's wall time of
# each, in rounds of hyperfine runs (A first, then B first, and so on), each
# round after its own warm-ups. Prints the medians and the ratio A / B, both
# of the medians and as the median of the rounds' own ratios.
side_by_side() {
    local name_a=$1 a=$2 name_b=$3 b=$4
    for round in $(seq "$rounds"); do
        local first=$a second=$b
        if [ $((round % 2)) -eq 0 ]; then first=$b; second=$a; fi
        hyperfine -N --style none --warmup 3 --runs "$per_round" \
            --export-json "$work/round-$round.json" "$first" "$second" >/dev/null 2>&1
    done
    python3 - "$work" "$rounds" "$a" "$b" "$name_a" "$name_b" <<'PY'
import json, statistics, sys
work, rounds, a, b, name_a, name_b = sys.argv[1], int(sys.argv[2]), *sys.argv[3:]
times = {a: [], b: []}
ratios = []
for r in range(1, rounds + 1):
    results = {x["command"]: x["times"] for x in json.load(open(f"{work}/round-{r}.json"))["results"]}
    for c in (a, b):
        times[c] += results[c]
    ratios.append(statistics.median(results[a]) / statistics.median(results[b]))
ma, mb = statistics.median(times[a]) * 1000, statistics.median(times[b]) * 1000
print(f"  {name_a}: median {ma:.1f} ms (min {min(times[a]) * 1000:.1f}, max {max(times[a]) * 1000:.1f}, {len(times[a])} runs)")
print(f"  {name_b}: median {mb:.1f} ms (min {min(times[b]) * 1000:.1f}, max {max(times[b]) * 1000:.1f}, {len(times[b])} runs)")
print(f"  ratio {name_a} / {name_b}: {ma / mb:.2f} of the medians; {statistics.median(ratios):.2f} "
      f"the median of {rounds} rounds ({min(ratios):.2f} to {max(ratios):.2f})")
PY
}

echo "machine: $(nproc) cores, $(hyperfine --version), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo

echo "== start to first frame (software renderer, no display, 360x720 at scale 1)"
for _ in $(seq "$runs"); do
    "$cradle" --screenshot "$work/home.png" --timing 2>&1 >/dev/null | tr ',' '\n' | awk '/first frame/ { print $(NF-1) }'
done | median | xargs printf "  main() to first frame: %s ms (median of $runs)\n"
echo

echo "== screenshot of home against the minimal SDL2 program, whole processes"
font=$build/fonts/NotoSans-Regular.ttf
side_by_side "cradle --screenshot" "$cradle --screenshot $work/ours.png" \
    "minimal program" "$minimal $font $work/least.png"
echo "  where cradle's time goes, from main() (--timing, three runs):"
for _ in 1 2 3; do "$cradle" --screenshot "$work/home.png" --timing 2>&1 >/dev/null | sed 's/^/    /'; done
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

echo "== peak resident memory after every screen in a window (five visits)"
for _ in 1 2 3 4 5; do
    /usr/bin/time -f "%M" -o "$work/rss" "$cradle" --script bench/visit_everything.script >/dev/null 2>&1
    cat "$work/rss"
done | median | xargs printf "  peak RSS: median %s KB\n"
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
