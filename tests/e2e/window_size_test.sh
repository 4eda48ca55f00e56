#!/usr/bin/env bash
# The window opens at the size --size gives (360x720 without it), and tells
# the window manager it may not be made smaller than 320x360, the smallest
# screen the layout holds. Under a bare X server no window manager enforces
# that hint, so the hint itself is what is checked.
set -euo pipefail
cradle=$1
source "$(dirname "$0")/xvfb.sh"

# Opens the window with the arguments given, checks its size is $1 x $2 and
# its minimum 320 x 360, and ends it.
check_window() {
    local want_w=$1 want_h=$2
    shift 2
    rm -f "$work/trace"
    "$cradle" --trace "$work/trace" "$@" &
    app=$!
    local win
    win=$(xdotool search --sync --onlyvisible --name '^Cradle$' | head -1)
    wait_for_trace "^frame 1$"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    echo "window ${WIDTH}x${HEIGHT} for: $*"
    [ "$WIDTH" -eq "$want_w" ] && [ "$HEIGHT" -eq "$want_h" ] ||
        fail "the window is ${WIDTH}x${HEIGHT}, not ${want_w}x${want_h} ($*)"
    local hints
    hints=$(xprop -id "$win" WM_NORMAL_HINTS)
    grep -q "minimum size: 320 by 360" <<<"$hints" ||
        fail "the window's minimum is not 320x360: $hints"
    kill -TERM "$app"
    wait "$app" || fail "the app did not end cleanly ($*)"
    app=
}

check_window 360 720
check_window 320 360 --size 320x360
check_window 720 360 --size 720x360
check_window 700 900 --size 700x900

# Below the minimum, nothing opens: the command line refuses it.
status=0
"$cradle" --size 319x360 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "--size 319x360 exited with $status, not 2"
grep -q "smaller than the smallest screen the app is laid out for, 320x360" "$work/err" ||
    fail "no clear message for --size 319x360: $(cat "$work/err")"
echo "window size test passed"
