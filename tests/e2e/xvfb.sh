# Sourced by the window tests: starts a private X server and stops it on exit.
work=$(mktemp -d)
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# -displayfd lets the server pick a free display and tell us which.
Xvfb -displayfd 3 -screen 0 800x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$work/display")"

fail() {
    echo "FAIL: $*"
    [ -f "$work/trace" ] && { echo "--- trace (last 40 lines)"; tail -40 "$work/trace"; }
    exit 1
}

# Waits until the trace file has a line matching $1 (a grep pattern).
wait_for_trace() {
    for _ in $(seq 100); do
        grep -q -- "$1" "$work/trace" 2>/dev/null && return 0
        sleep 0.05
    done
    fail "no trace line matching '$1'"
}
