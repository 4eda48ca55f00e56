# Sourced by the window tests: starts a private X server and stops it on exit.
work=$(mktemp -d)
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# The window keeps what the reader asks it to under the user's data folder:
# here a private one, never the real home's.
export XDG_DATA_HOME="$work/data-home"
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
    for _ in $(seq 200); do
        grep -q -- "$1" "$work/trace" 2>/dev/null && return 0
        sleep 0.05
    done
    fail "no trace line matching '$1'"
}

# The centre of element $1 in window pixels (the app is $cradle), after the script in $2.
centre() {
    printf '%s' "$2" > "$work/where.script"
    "$cradle" --layout --script "$work/where.script" |
        awk -v e="$1" '$1 == "rect" && $2 == e { printf "%d %d", $3 + $5 / 2, $4 + $6 / 2; found = 1 }
                       END { if (!found) exit 1 }' || fail "no rect for $1"
}
