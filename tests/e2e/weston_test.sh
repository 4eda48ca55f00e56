#!/usr/bin/env bash
# On a Wayland compositor at scale 2, as on a Linux phone: weston runs inside
# the private X server (its x11 backend, one output of 400x500 units drawn
# at 800x1000 pixels, the kiosk shell filling it with the app as a phone's
# shell does). With both WAYLAND_DISPLAY and DISPLAY set the app must pick
# Wayland, give its app id, draw at two pixels a unit (the screen matches
# --screenshot at scale 2, not a scale-1 picture blown up), and take a
# click on the X server, passed on by weston as a Wayland pointer, as a tap.
set -euo pipefail
cradle=$1
# In a sanitizer build, SDL's Wayland side and the libraries it loads (libdecor,
# EGL: unloaded again before leaks are counted, so no suppression can name them)
# keep memory at exit; the leaks of our own code are checked by every other
# window test, under X11.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
source "$(dirname "$0")/xvfb.sh"
here=$(dirname "$0")
id=org.cradleguide.Cradle

weston=
trap '[ -n "$weston" ] && kill "$weston" 2>/dev/null; cleanup' EXIT
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=cradle-weston
weston --backend=x11-backend.so --use-pixman --scale=2 --width=400 --height=500 \
    --socket=$socket --no-config --shell=kiosk-shell.so --log="$work/weston.log" \
    >"$work/weston.out" 2>&1 &
weston=$!
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && grep -q "x11 output" "$work/weston.log" 2>/dev/null && break
    sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || { cat "$work/weston.log" "$work/weston.out"; fail "weston did not start"; }
grep -q "x11 output 800x1000" "$work/weston.log" ||
    { cat "$work/weston.log"; fail "weston's output is not 800x1000 pixels"; }
# The pointer out of the way, in the screen's last pixel: weston draws it.
xdotool mousemove 799 999

# The week card's control, at the top of the home menu, where the window
# (400x500 units) shows it: laid out at that size.
printf '' >"$work/where.script"
control=$("$cradle" --layout --size 400x500 --script "$work/where.script" |
    awk '$1 == "rect" && $2 == "WeekAdd" { printf "%d %d", $3 + $5 / 2, $4 + $6 / 2; found = 1 }
         END { if (!found) exit 1 }') || fail "no rect for WeekAdd"
WAYLAND_DISPLAY=$socket WAYLAND_DEBUG=client "$cradle" --stats --trace "$work/trace" \
    2>"$work/stderr" &
app=$!
wait_for_trace "^frame 1$"
grep -q "^video driver wayland$" "$work/stderr" ||
    fail "the app is not on Wayland: $(grep '^video driver' "$work/stderr" || echo 'no driver line')"
grep -q "set_app_id(\"$id\")" "$work/stderr" || fail "the app did not give weston the app id $id"
grep -q "set_buffer_scale(2)" "$work/stderr" || fail "the app did not draw at buffer scale 2"
# The banner is up, and the first interstitial has had time to load.
wait_for_trace "^log info Banner is showing$"
sleep 0.5

xwd -root -silent >"$work/screen.xwd"
"$cradle" --screenshot "$work/sharp.png" --size 400x500 --scale 2
"$cradle" --screenshot "$work/blurred.png" --size 400x500 --scale 1
read -r _ pixels _ sharp < <(python3 "$here/screen_differs.py" "$work/screen.xwd" "$work/sharp.png")
read -r _ _ _ blurred < <(python3 "$here/screen_differs.py" "$work/screen.xwd" "$work/blurred.png" \
    --doubled)
echo "of $pixels pixels, $sharp differ from the scale-2 picture, $blurred from scale 1 doubled"
# The window draws rounded corners' soft edges a little differently from
# --screenshot; everything else is the same pixels.
[ $((sharp * 100)) -le "$pixels" ] || fail "the window is not the scale-2 picture: $sharp pixels differ"
[ $((blurred * 100)) -ge $((pixels * 2)) ] ||
    fail "a scale-1 picture blown up is as close as the scale-2 one: the check cannot tell them apart"

xdotool mousemove $(awk '{ print 2 * $1, 2 * $2 }' <<<"$control") click 1
wait_for_trace "^op Week.add$"

kill -TERM "$app"
status=0
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || fail "the app did not end cleanly on SIGTERM: $status"
echo "weston test passed"
