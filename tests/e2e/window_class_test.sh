#!/usr/bin/env bash
# On X11 the window's class is the app id, the name its desktop entry's
# StartupWMClass gives, so a desktop matches the window to its entry and
# icon; a class the reader sets in SDL_VIDEO_X11_WMCLASS is kept. The
# window carries the icon itself too (_NET_WM_ICON), which a task bar shows
# when it does not look the class up.
set -euo pipefail
cradle=$1
icon=$2
source "$(dirname "$0")/xvfb.sh"

# Opens the window, checks its WM_CLASS is $1 for both name and class, ends it.
check_class() {
    local want=$1
    rm -f "$work/trace"
    "$cradle" --trace "$work/trace" &
    app=$!
    local win
    win=$(xdotool search --sync --onlyvisible --name '^Cradle$' | head -1)
    wait_for_trace "^frame 1$"
    local got
    got=$(xprop -id "$win" WM_CLASS)
    echo "$got"
    [ "$got" = "WM_CLASS(STRING) = \"$want\", \"$want\"" ] || fail "the window's class is not $want"
    xprop -id "$win" -notype -f _NET_WM_ICON 32c _NET_WM_ICON > "$work/icon"
    python3 "$(dirname "$0")/window_icon_check.py" "$work/icon" "$icon" ||
        fail "the window's icon is not the app's"
    kill -TERM "$app"
    wait "$app" || fail "the app did not end cleanly"
    app=
}

check_class org.cradleguide.Cradle
SDL_VIDEO_X11_WMCLASS=chosen-by-reader check_class chosen-by-reader
echo "window class test passed"
