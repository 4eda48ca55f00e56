#!/usr/bin/env bash
# A person typing into a field of the real window with the real X keyboard:
# Tab onto the field, type (Space among the letters), Backspace, Enter to
# end the editing, then Tab on to a button and press it with Space. Each
# change to the field runs its binding, and no key that typed also acted
# as a shortcut.
set -euo pipefail
cradle=$1
source "$(dirname "$0")/xvfb.sh"

mkdir -p "$work/screens"
cat > "$work/screens/scene.yaml" <<'YAML'
elements:
  - id: Screen
    type: panel
    arrange: column
    children:
      - id: Search
        type: field
        text: "Search the guide"
        tap: Menu.MenuButtonONE
      - id: Go
        type: button
        text: "Go"
        tap: Menu.MenuButtonTWO
      - id: One
        type: panel
      - id: Two
        type: panel
      - id: B2
        type: button
        shown: no
        text: "Two"
        tap: Menu.MenuButtonTWO
components:
  - id: Menu
    type: MenuPannel
    element: Screen
    refs:
      menuPannel_1: One
      MenuPannel_2: Two
      MenuButton_1: Go
      MenuButton_2: B2
YAML

"$cradle" --screens "$work/screens" --trace "$work/trace" &
app=$!
win=$(xdotool search --sync --onlyvisible --name '^Cradle$' | head -1)
wait_for_trace "^frame 1$"

changes() { grep -c '^op Menu.MenuButtonONE$' "$work/trace" || true; }
wait_for_changes() {
    for _ in $(seq 100); do
        [ "$(changes)" -ge "$1" ] && return 0
        sleep 0.05
    done
    fail "the field changed $(changes) times, not $1"
}

xdotool key --window "$win" Tab
wait_for_trace "^focus Search$"
# "a b": three characters, so three changes; the space is typed, not a tap.
xdotool type --window "$win" --delay 50 "a b"
wait_for_changes 3
xdotool key --window "$win" BackSpace
wait_for_changes 4
xdotool key --window "$win" Return
# The first change swapped Go for B2 (what MenuButtonONE does).
xdotool key --window "$win" Tab
wait_for_trace "^focus B2$"
# Not editing any more: Space taps the focused button.
xdotool key --window "$win" space
wait_for_trace "^op Menu.MenuButtonTWO$"
[ "$(changes)" -eq 4 ] || fail "the field changed $(changes) times, not 4"
kill -TERM "$app"
status=0
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || fail "the app exited with $status"
echo "field typing window test passed"
