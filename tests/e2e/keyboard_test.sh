#!/usr/bin/env bash
# A person at the real window with only the keyboard: Tab to a topic and open
# it with Enter, ask to leave with Escape, Tab to "No" and stay, then leave
# through the quit question's yes. The window's trace shows where the focus
# went and what ran.
set -euo pipefail
cradle=$1
source "$(dirname "$0")/xvfb.sh"

"$cradle" --trace "$work/trace" &
app=$!
win=$(xdotool search --sync --onlyvisible --name '^Cradle$' | head -1)
wait_for_trace "^frame 1$"

# Presses Tab until the trace says the focus is on $1.
tab_to() {
    for _ in $(seq 30); do
        xdotool key --window "$win" Tab
        for _ in $(seq 20); do
            [ "$(grep '^focus ' "$work/trace" | tail -1)" = "focus $1" ] && return 0
            sleep 0.05
        done
    done
    fail "Tab never reached $1"
}

tab_to Topic_ParentalCare
xdotool key --window "$win" Return
wait_for_trace "^op Main.Parental_Care_Buttn$"
# The tile went with the home screen, and the focus with it.
wait_for_trace "^focus none$"
xdotool key --window "$win" Escape
wait_for_trace "^show QuitPanel$"
tab_to QuitNo
xdotool key --window "$win" space
wait_for_trace "^op Main.NoBtnClicked$"
wait_for_trace "^hide QuitPanel$"
xdotool key --window "$win" Escape
# The quit question is asked once a frame has seen the key: count them.
for _ in $(seq 100); do
    [ "$(grep -c '^show QuitPanel$' "$work/trace")" -ge 2 ] && break
    sleep 0.05
done
tab_to QuitYes
# The app ends on the key going down, so the window may be gone before
# xdotool sends the key's release.
xdotool key --window "$win" Return 2>/dev/null || true

status=0
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || fail "the app exited with $status"
# In this order: the topic, the question, no, the question again, yes.
order=$(grep -E '^(op Main\.|show QuitPanel$|hide QuitPanel$|ended$)' "$work/trace" | tr '\n' ' ')
expected="op Main.Parental_Care_Buttn show QuitPanel op Main.NoBtnClicked hide QuitPanel show QuitPanel op Main.YesBtnCLicked ended "
[ "$order" = "$expected" ] || fail "the trace ran: $order"
echo "keyboard window test passed"
