#!/usr/bin/env bash
# The Debian source package: a copy of the tree as a commit would hold it,
# in a folder named as Debian names a source tree, is built with
# `dpkg-buildpackage -us -uc` into the source package (.dsc and the native
# .tar.xz), the program's package and its debug symbols' package, and
# lintian must find no error or warning in any of them. The source tarball
# holds the tree's files and nothing else; the packaged program says the
# changelog's version, checks its screens, holds no path of the folder it
# was built in, and its debug symbols are in the -dbgsym package under its
# build id, naming files from the top of the tree. Given the .deb the
# package preset made, the two packages carry the same files and fields.
# usage: tests/install/debian_package.sh [PRESET.deb]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
preset_deb=${1:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/cradle-debian.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "debian_package: $*" >&2
    exit 1
}
. "$root/tests/install/copy_tree.sh"

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
src="$work/cradle-$version"
copy_source_tree "$root" "$src"
# What the source tarball must hold: the tree's files but version control's
# own (.gitignore), which dpkg-source leaves out.
(cd "$src" && find . -type f -o -type l) | sed 's|^\./||' | grep -Ev '(^|/)\.git(ignore|attributes|modules)$' |
    LC_ALL=C sort >"$work/tree"

(cd "$src" && dpkg-buildpackage -us -uc -j8 >"$work/build.log" 2>&1) ||
    fail "dpkg-buildpackage failed: $(tail -30 "$work/build.log")"
for f in "cradle_$version.dsc" "cradle_$version.tar.xz" "cradle_${version}_$arch.deb" \
    "cradle-dbgsym_${version}_$arch.deb" "cradle_${version}_$arch.changes" \
    "cradle_${version}_$arch.buildinfo"; do
    [ -f "$work/$f" ] || fail "dpkg-buildpackage made no $f: $(ls "$work")"
done
changes="$work/cradle_${version}_$arch.changes"
deb="$work/cradle_${version}_$arch.deb"
dbgsym="$work/cradle-dbgsym_${version}_$arch.deb"

# Each tag lintian prints is listed; an error or a warning fails.
lintian --display-info --fail-on error,warning "$changes" >"$work/lintian" 2>&1 || {
    cat "$work/lintian" >&2
    fail "lintian found errors or warnings in the source or binary packages"
}
grep -E '^[EWIPX]: ' "$work/lintian" || true

# The native tarball: exactly the tree's files, no build tree, nothing left
# out by the source package's ignore patterns.
tar -tJf "$work/cradle_$version.tar.xz" | grep -v '/$' | sed "s|^cradle-$version/||" |
    LC_ALL=C sort >"$work/tarball"
diff "$work/tree" "$work/tarball" >"$work/tarball.diff" ||
    fail "the source tarball is not the tree's files (< tree, > tarball): $(head -20 "$work/tarball.diff")"

dpkg-deb -x "$deb" "$work/unpacked"
program="$work/unpacked/usr/bin/cradle"
said=$("$program" --version)
[ "$said" = "cradle $version" ] || fail "the packaged program says '$said', not 'cradle $version'"
"$program" --check || fail "--check of the packaged screens failed"
if grep -q -a -F "$src" "$program"; then fail "the packaged program holds the path $src"; fi

build_id=$(readelf -n "$program" | sed -n 's/^ *Build ID: \([0-9a-f]*\)$/\1/p')
[ -n "$build_id" ] || fail "the packaged program has no build id"
dpkg-deb -x "$dbgsym" "$work/dbgsym"
symbols="$work/dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"
[ -f "$symbols" ] || fail "the -dbgsym package has no $symbols: $(dpkg-deb -c "$dbgsym")"
readelf -S "$symbols" 2>/dev/null >"$work/sections"
grep -q '\.debug_info' "$work/sections" || fail "$symbols holds no debug information"
if grep -q -a -F "$src" "$symbols"; then fail "the debug symbols hold the path $src"; fi
readelf --debug-dump=info "$symbols" >"$work/debug_info" 2>/dev/null
grep -q 'DW_AT_name .*: \./app/main\.cpp$' "$work/debug_info" ||
    fail "the debug symbols do not name ./app/main.cpp"

# What the preset's .deb says of itself and holds, the same here. The sizes
# differ (the preset builds with -O3, Debian's flags say -O2).
if [ -n "$preset_deb" ]; then
    for field in Package Version Architecture Maintainer Section Priority Homepage Description; do
        ours=$(dpkg-deb -f "$deb" "$field")
        theirs=$(dpkg-deb -f "$preset_deb" "$field")
        [ "$ours" = "$theirs" ] ||
            fail "$field is '$ours' in the Debian package and '$theirs' in $(basename "$preset_deb")"
    done
    depends() { dpkg-deb -f "$1" Depends | tr ',' '\n' | sed 's/^ *//' | LC_ALL=C sort; }
    diff <(depends "$deb") <(depends "$preset_deb") >"$work/depends.diff" ||
        fail "Depends differ (< Debian's, > the preset's): $(cat "$work/depends.diff")"
    entries() { dpkg-deb -c "$1" | awk '$6 != "./" {print $1, $6}' | LC_ALL=C sort -k2; }
    diff <(entries "$deb") <(entries "$preset_deb") >"$work/entries.diff" ||
        fail "the packages hold other files (< Debian's, > the preset's): $(head -20 "$work/entries.diff")"
fi
echo "debian_package: cradle_$version.dsc, $(basename "$deb") and $(basename "$dbgsym"): lintian clean of errors and warnings, $(wc -l <"$work/tarball") files in the source$(
    [ -n "$preset_deb" ] && echo ", the same files and fields as $(basename "$preset_deb")")"
