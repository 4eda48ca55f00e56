#!/usr/bin/env bash
# "Get help now" at the real window: click it on a topic page where --layout
# says it is; the help screen opens with no ad on the way, and this desktop,
# which cannot place calls, shows no dial controls. Close brings the page back.
set -euo pipefail
cradle=$1
source "$(dirname "$0")/xvfb.sh"

topic=$(centre Topic_ParentalCare "")
help=$(centre CategoriesHelpButton "tap Topic_ParentalCare")
close=$(centre HelpClose "tap Topic_ParentalCare
tap CategoriesHelpButton")
yes=$(centre QuitYes "key back
frame")

"$cradle" --trace "$work/trace" &
app=$!
win=$(xdotool search --sync --onlyvisible --name '^Cradle$' | head -1)
wait_for_trace "^frame 1$"
# Let the first interstitial finish loading: the help control must not show
# it. The simulated network takes 400 ms from the first tick after the
# request; the rest is room for a busy machine.
sleep 1.5

xdotool mousemove --window "$win" $topic click 1
wait_for_trace "^op Main.Parental_Care_Buttn$"
sleep 0.2
before=$(wc -l < "$work/trace")
xdotool mousemove --window "$win" $help click 1
wait_for_trace "^show HelpLayer$"
# Everything from the click to the help screen.
opened=$(tail -n +"$((before + 1))" "$work/trace" | sed '/^show HelpLayer$/q')
[ "$(printf '%s\n' "$opened" | grep -c '^op ')" -eq 1 ] || fail "more than Help.open ran: $opened"
printf '%s\n' "$opened" | grep -q '^ads' && fail "an ad call came before the help screen"
printf '%s\n' "$opened" | grep -q '^can-dial no$' || fail "a desktop said it can dial"
printf '%s\n' "$opened" | grep -q '^hide HelpDialControls$' || fail "the dial controls were not hidden"

xdotool mousemove --window "$win" $close click 1
wait_for_trace "^op Help.close$"
sleep 0.2
xdotool key --window "$win" Escape
wait_for_trace "^show QuitPanel$"
sleep 0.2
xdotool mousemove --window "$win" $yes click 1

status=0
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || fail "the app exited with $status"
grep -q '^dial ' "$work/trace" && fail "something was dialled"
grep -q '^ads show-interstitial$' "$work/trace" && fail "an interstitial showed"
[ "$(tail -1 "$work/trace")" = "ended" ] || fail "the trace does not end with 'ended'"
echo "help window test passed"
