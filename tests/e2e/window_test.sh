#!/usr/bin/env bash
# A person at the real window: click a topic and the home control where
# --layout says they are, press Escape, and leave through the quit panel's yes.
set -euo pipefail
cradle=$1
source "$(dirname "$0")/xvfb.sh"
# The interstitial below is the simulated network's, whatever the build's
# default, and the places clicked are where that network leaves them.
printf '#!/bin/sh\nexec "%s" --ads simulated "$@"\n' "$cradle" > "$work/cradle"
chmod +x "$work/cradle"
cradle=$work/cradle

topic=$(centre Topic_ParentalCare "")
home=$(centre HomeButton "tap Topic_ParentalCare")
yes=$(centre QuitYes "key back
frame")

"$cradle" --trace "$work/trace" &
app=$!
win=$(xdotool search --sync --onlyvisible --name '^Cradle$' | head -1)
wait_for_trace "^frame 1$"
# Let the first interstitial finish loading, as it would on a phone (the
# simulated network takes 400 ms from the first tick after the request; the
# rest is room for a busy machine).
sleep 1.5

xdotool mousemove --window "$win" $topic click 1
wait_for_trace "^op Main.Parental_Care_Buttn$"
xdotool mousemove --window "$win" $home click 1
wait_for_trace "^op Main.BackToHome_Button$"
# Coming home shows the interstitial that had loaded; Escape closes it,
# and the next Escape reaches the app.
wait_for_trace "^ads show-interstitial$"
xdotool key --window "$win" Escape
wait_for_trace "^note ads-closed$"
xdotool key --window "$win" Escape
wait_for_trace "^show QuitPanel$"
sleep 0.2
xdotool mousemove --window "$win" $yes click 1

status=0
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || fail "the app exited with $status"
grep -q "^op Main.YesBtnCLicked$" "$work/trace" || fail "yes was not tapped"
[ "$(tail -1 "$work/trace")" = "ended" ] || fail "the trace does not end with 'ended'"
echo "window test passed"
