#!/usr/bin/env bash
# A hang-up ends the window as SIGTERM does: exit 0 with the --trace file
# complete, the same lines as a SIGTERM at the same point. A --trace file that
# cannot take the lines fails the run, with the path and the reason.
set -euo pipefail
cradle=$1
source "$(dirname "$0")/xvfb.sh"

# Starts the window with --trace $2, lets it settle, sends signal $1; prints the exit code.
end_with() {
    local signal=$1 trace=$2
    "$cradle" --trace "$trace" 2>"$work/err" &
    app=$!
    xdotool search --sync --onlyvisible --name '^Cradle$' >/dev/null
    sleep 1
    kill "-$signal" "$app"
    local code=0
    wait "$app" || code=$?
    app=
    echo "$code"
}

code=$(end_with TERM "$work/term.trace")
[ "$code" -eq 0 ] || fail "SIGTERM: exit $code"
grep -q '^frame 1$' "$work/term.trace" || fail "SIGTERM: the trace has no frame"

code=$(end_with HUP "$work/trace")
[ "$code" -eq 0 ] || fail "SIGHUP: exit $code, expected 0 as for SIGTERM"
diff "$work/term.trace" "$work/trace" || fail "SIGHUP: the trace differs from SIGTERM's"

code=$(end_with TERM /dev/full)
[ "$code" -eq 1 ] || fail "--trace /dev/full: exit $code, expected 1"
grep -qx 'cradle: /dev/full: No space left on device' "$work/err" ||
    { cat "$work/err"; fail "--trace /dev/full: no message naming the path and the reason"; }
echo "hang-up test passed"
