#!/usr/bin/env bash
# Runs the program under valgrind's memcheck: the headless tour, which visits
# every screen, and a screenshot of home, which draws with SDL and the fonts.
# Fails on any memcheck error or any definitely lost block, and prints one
# summary line per run.
#
#   tests/valgrind.sh CRADLE_BINARY
set -euo pipefail
if [ $# -ne 1 ]; then
    echo "usage: $0 CRADLE_BINARY" >&2
    exit 2
fi
cradle=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0

# Runs "$@" under memcheck as run $name; the program's own output goes to a
# file so that only valgrind's findings and the summary reach the terminal.
check() {
    local name=$1
    shift
    local log="$work/$name.valgrind" rc=0
    valgrind --tool=memcheck --error-exitcode=1 --leak-check=full \
        --errors-for-leak-kinds=definite --show-leak-kinds=definite \
        --log-file="$log" "$cradle" "$@" >"$work/$name.out" 2>&1 || rc=$?
    # "ERROR SUMMARY: 0 errors from 0 contexts"; "definitely lost: 0 bytes in 0 blocks",
    # absent when nothing at all was left on the heap.
    local errors lost
    errors=$(awk '/ERROR SUMMARY:/ { n = $4 } END { print n }' "$log")
    lost=$(awk '/definitely lost:/ { gsub(",", "", $4); n = $4 } END { print n + 0 }' "$log")
    echo "valgrind $name: $errors errors, $lost bytes definitely lost"
    if [ -z "$errors" ]; then
        echo "FAIL: $name: valgrind gave no summary (exit $rc)"
        cat "$log"
        status=1
    elif [ "$rc" -ne 0 ] || [ "$errors" -ne 0 ] || [ "$lost" -ne 0 ]; then
        echo "FAIL: $name (exit $rc)"
        cat "$log"
        echo "--- program output (last 20 lines)"
        tail -20 "$work/$name.out"
        status=1
    fi
}

check tour --headless --script "$here/scripts/tour.script"
check screenshot --screenshot "$work/home.png"
[ -s "$work/home.png" ] || { echo "FAIL: screenshot: no PNG written"; status=1; }
exit $status
