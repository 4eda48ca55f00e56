#!/usr/bin/env bash
# Installs Cradle as a user would and checks that the installed program
# stands on its own: a copy of the source tree is built (release) and
# installed to a temporary prefix, then the source and build trees are moved
# away and the prefix is copied to another folder. From there the program
# must print its version, pass --check on its installed screens, and draw
# every screen of the tour byte for byte as the build tree's program drew
# it, with the system's fonts found through fontconfig. Then the .deb is
# built from the package preset, lintian must find no error or warning in it,
# and its contents are checked; neither program holds a path of the folders
# it was built in. The .deb is left in build/deb/. Last, the .deb is built
# twice more from clones of the repository and must come out the same
# (reproducible_deb.sh), and the Debian source package is built with
# dpkg-buildpackage and held to lintian and to the .deb made here
# (debian_package.sh).
# usage: tests/install/check_install.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/cradle-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "check_install: $*" >&2
    exit 1
}

# The man page reads cleanly: groff prints its warnings but exits 0 anyway.
warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$root/docs/cradle.1" 2>&1)
[ -z "$warnings" ] || fail "docs/cradle.1: $warnings"
MANWIDTH=80 man -l "$root/docs/cradle.1" >/dev/null 2>&1 || fail "man cannot show docs/cradle.1"

# A copy of the tree, so that moving it away disturbs nothing else.
. "$root/tests/install/copy_tree.sh"
copy_source_tree "$root" "$work/src"
cd "$work/src"
cmake --preset release >/dev/null
cmake --build --preset release -j8 >/dev/null
cmake --install build/release --prefix "$work/prefix" >/dev/null

# What the build tree's program draws, before anything moves.
build_cradle="$work/src/build/release/cradle"
"$build_cradle" --tour "$work/built-tour"
printf 'frame\ntap Topic_ParentalCare\nframe\n' >"$work/topic.script"
"$build_cradle" --screenshot "$work/built-topic.png" --script "$work/topic.script" --scale 2

# Away with the trees: the program may rely on nothing but its prefix.
cd "$work"
mv "$work/src" "$work/src-moved-away"
cp -a "$work/prefix" "$work/elsewhere"
rm -rf "$work/prefix"
cradle="$work/elsewhere/bin/cradle"

for f in bin/cradle share/cradle/screens/scene.yaml share/man/man1/cradle.1.gz \
    share/doc/cradle/LICENSE; do
    [ -f "$work/elsewhere/$f" ] || fail "the install has no $f"
done
if find "$work/elsewhere" -name '*.ttf' | grep -q .; then
    fail "fonts were installed; the system's are meant to be used"
fi

# No path of the machine that built it: neither the source folder nor the
# build folder (nor the tree it was copied from) is written in the program.
no_build_paths() {
    local program=$1 folder
    shift
    for folder in "$@"; do
        if grep -q -a -F "$folder" "$program"; then
            fail "$program holds the path $folder: $(grep -a -o -F "$folder[[:print:]]*" "$program" | head -3)"
        fi
    done
}
no_build_paths "$cradle" "$work/src" "$work/src/build/release" "$root"

# Built from a copy without .git, as from a source tarball: the version is
# the one CMakeLists.txt declares.
version=$("$cradle" --version) || fail "--version exited $?"
expected="cradle $(sed -n 's/^project(cradle VERSION \([0-9.]*\).*/\1/p' "$work/src-moved-away/CMakeLists.txt")"
[ "$version" = "$expected" ] || fail "--version printed '$version', not '$expected'"
"$cradle" --check || fail "--check of the installed screens failed"

"$cradle" --tour "$work/installed-tour" || fail "the installed program cannot draw the tour"
"$cradle" --screenshot "$work/installed-topic.png" --script "$work/topic.script" --scale 2 ||
    fail "the installed program cannot draw a screenshot"
pictures=$(ls "$work/built-tour" | wc -l)
[ "$pictures" -gt 10 ] || fail "the tour drew only $pictures pictures"
diff -r "$work/built-tour" "$work/installed-tour" >/dev/null ||
    fail "the installed program's tour differs from the build tree's: $(diff -rq "$work/built-tour" "$work/installed-tour" | head -3)"
cmp "$work/built-topic.png" "$work/installed-topic.png" ||
    fail "the installed program's screenshot differs from the build tree's"
echo "check_install: installed program: $version, --check clean, $pictures tour pictures and a screenshot byte-identical to the build tree's"

# The .deb, built in the copy brought back (its build tree is the package preset's).
mv "$work/src-moved-away" "$work/src"
cd "$work/src"
CMAKE_BUILD_PARALLEL_LEVEL=8 cmake --workflow --preset package >/dev/null
deb=$(ls build/package/cradle_*.deb)
mkdir -p "$root/build/deb"
rm -f "$root/build/deb/"cradle_*.deb
cp "$deb" "$root/build/deb/"
lintian --fail-on error,warning "$deb" || fail "lintian found errors or warnings in $deb"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
# A native package's changelog is changelog.gz; lintian's overrides go with it.
for f in ./usr/bin/cradle ./usr/share/cradle/screens/scene.yaml ./usr/share/man/man1/cradle.1.gz \
    ./usr/share/doc/cradle/copyright ./usr/share/doc/cradle/changelog.gz \
    ./usr/share/lintian/overrides/cradle; do
    grep -qx "$f" <<<"$contents" || fail "the .deb has no $f"
done
if grep -q '\.ttf$' <<<"$contents"; then fail "the .deb carries fonts"; fi
for f in data/org.cradleguide.Cradle.desktop:./usr/share/applications/org.cradleguide.Cradle.desktop \
    data/org.cradleguide.Cradle.metainfo.xml:./usr/share/metainfo/org.cradleguide.Cradle.metainfo.xml \
    data/icons/org.cradleguide.Cradle.svg:./usr/share/icons/hicolor/scalable/apps/org.cradleguide.Cradle.svg; do
    if [ -f "${f%%:*}" ]; then
        grep -qx "${f#*:}" <<<"$contents" || fail "the .deb has no ${f#*:}"
    fi
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in fonts-noto-core libsdl2-2.0-0 libfontconfig1 libpng16-16; do
    grep -q "$d" <<<"$depends" || fail "the .deb does not depend on $d: $depends"
done
# Pictures are read and written with libpng itself.
if grep -q "libsdl2-image" <<<"$depends"; then fail "the .deb depends on SDL_image: $depends"; fi
[ "$(dpkg-deb -f "$deb" Section)" = misc ] || fail "the .deb's section is not misc"

# The packaged program, unpacked, stands on its own as well.
dpkg-deb -x "$deb" "$work/unpacked"
file "$work/unpacked/usr/bin/cradle" | grep -q ', stripped' || fail "the packaged program is not stripped"
no_build_paths "$work/unpacked/usr/bin/cradle" "$work/src" "$work/src/build/package" "$root"
[ "$("$work/unpacked/usr/bin/cradle" --version)" = "$expected" ] || fail "the packaged --version is wrong"
"$work/unpacked/usr/bin/cradle" --check || fail "--check of the packaged screens failed"
# A package shows no test ads: its program runs on no ad network unless told
# otherwise, and draws the home screen as the installed one does without ads.
"$work/unpacked/usr/bin/cradle" --help | tail -1 | grep -qx "this build's ad network: none" ||
    fail "the packaged program does not run without ads by default"
"$work/unpacked/usr/bin/cradle" --screenshot "$work/packaged-home.png" ||
    fail "the packaged program cannot draw a screenshot"
"$cradle" --ads none --screenshot "$work/installed-home-without-ads.png"
cmp "$work/packaged-home.png" "$work/installed-home-without-ads.png" ||
    fail "the packaged program's home screen differs from the installed one's without ads"
# Its files carry the date of debian/changelog's top entry, the copy having
# no git history to take one from.
changelog_date=$(sed -n '/^ -- /{s/^ -- .*  \(.*\)$/\1/p;q}' "$work/src/debian/changelog")
stamp=$(TZ=UTC date -d "$changelog_date" '+%Y-%m-%d %H:%M:%S')
dated=$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time | awk '{print $4, $5}' | sort -u)
[ "$dated" = "$stamp" ] || fail "the .deb's files are dated $dated, not $stamp ($changelog_date)"
echo "check_install: $(basename "$deb"): lintian clean of errors and warnings, $(wc -l <<<"$contents") entries dated $stamp, Depends: $depends"

bash "$root/tests/install/reproducible_deb.sh"
bash "$root/tests/install/debian_package.sh" "$root/build/deb/$(basename "$deb")"
