#!/usr/bin/env bash
# The files that install the app into desktops and phones' app lists: the
# desktop entry and the metainfo pass their validators with nothing to fix,
# the icon is what scripts/draw-app-icon draws, at the sizes it claims, its
# SVG draws the same picture, and the names the files give each other point
# at things that are there.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
data=$root/data
id=org.cradleguide.Cradle
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# desktop-file-validate exits 0 on warnings and hints; anything it says counts.
if ! desktop-file-validate "$data/$id.desktop" >"$work/desktop" 2>&1 || [ -s "$work/desktop" ]; then
    cat "$work/desktop"
    fail "desktop-file-validate has something to say about $id.desktop"
fi

# Errors and warnings fail; the pedantic notes (an id with capitals, as the
# desktop file's name has to be) are listed and allowed.
status=0
appstreamcli validate --no-net --pedantic --no-color "$data/$id.metainfo.xml" >"$work/meta" 2>&1 ||
    status=$?
cat "$work/meta"
[ "$status" -eq 0 ] || fail "appstreamcli validate ended with $status"
! grep -Eq '^[EWI]:' "$work/meta" || fail "the metainfo has errors, warnings or infos"

# The entry and the metainfo name the icon, the program and each other.
grep -qx "Icon=$id" "$data/$id.desktop" || fail "the desktop entry does not name the icon $id"
grep -qx "StartupWMClass=$id" "$data/$id.desktop" || fail "StartupWMClass is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$data/$id.metainfo.xml" ||
    fail "the metainfo does not launch $id.desktop"
# Each screenshot named is one the repository ships.
grep -o 'https://cradleguide.org/screenshots/[^<]*' "$data/$id.metainfo.xml" >"$work/shots"
[ -s "$work/shots" ] || fail "the metainfo has no screenshots"
while read -r url; do
    [ -f "$root/docs/screenshots/${url##*/}" ] || fail "$url is not in docs/screenshots"
done <"$work/shots"

# The icon: drawn again it is the same bytes, and each PNG is as wide and
# high as its folder says.
python3 "$root/scripts/draw-app-icon" "$work/icons" >/dev/null
diff -r "$data/icons" "$work/icons" >/dev/null ||
    fail "data/icons differs from what scripts/draw-app-icon draws: run it again"
for n in 16 24 32 48 64 128 192 256 512; do
    png=$data/icons/${n}x$n/$id.png
    [ -f "$png" ] || { fail "$png is missing"; continue; }
    size=$(python3 -c 'import struct, sys
b = open(sys.argv[1], "rb").read(24)
assert b[:8] == b"\x89PNG\r\n\x1a\n" and b[12:16] == b"IHDR"
print("%dx%d" % struct.unpack(">II", b[16:24]))' "$png") || size="not a PNG"
    [ "$size" = "${n}x$n" ] || fail "$png is $size"
done
# The SVG is written by hand from the same numbers as the PNGs: drawn by
# librsvg at 512 pixels it must be the 512-pixel PNG but for edge pixels.
if rsvg-convert -w 512 -h 512 "$data/icons/$id.svg" -o "$work/svg.png"; then
    read -r _ pixels _ differ < <(python3 "$root/tests/e2e/screen_differs.py" "$work/svg.png" \
        "$data/icons/512x512/$id.png")
    echo "the SVG at 512 pixels: $differ of $pixels pixels differ from the PNG"
    [ $((differ * 200)) -le "$pixels" ] || fail "$id.svg does not draw what the PNGs show"
else
    fail "rsvg-convert cannot draw $id.svg"
fi

[ "$failed" -eq 0 ] || exit 1
echo "desktop files test passed"
