#!/usr/bin/env bash
# A window left alone draws nothing once its first frames have settled: the
# frames presented after 1 s and after 3 s untouched are the same, while the
# continuous mode keeps drawing.
set -euo pipefail
cradle=$1
source "$(dirname "$0")/xvfb.sh"

# Presented frames after $1 seconds alone; further arguments go to cradle.
presented_after() {
    local seconds=$1
    shift
    "$cradle" --stats --trace "$work/trace" "$@" 2>"$work/stats" &
    app=$!
    xdotool search --sync --onlyvisible --name '^Cradle$' >/dev/null
    sleep "$seconds"
    kill -TERM "$app"
    wait "$app" || fail "the app did not end cleanly on SIGTERM"
    app=
    awk '$1 == "stats" { print $5 }' "$work/stats"
}

short=$(presented_after 1)
long=$(presented_after 3)
echo "presented: $short after 1 s, $long after 3 s untouched"
[ -n "$short" ] && [ "$short" -ge 1 ] || fail "no frame was presented"
[ "$short" -eq "$long" ] || fail "frames kept coming while nothing changed ($short, then $long)"
[ "$short" -le 3 ] || fail "too many frames to settle: $short"

continuous=$(presented_after 1 --continuous)
echo "presented with --continuous: $continuous in 1 s"
[ "$continuous" -gt $((short * 5)) ] || fail "--continuous did not draw continuously ($continuous)"
echo "idle test passed"
