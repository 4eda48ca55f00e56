#!/usr/bin/env bash
# A packager who builds the .deb again gets the same bytes: the package
# preset is run in two copies of the source, in folders of other names and
# depths, one after the other, and the two .debs must be identical. In a git
# checkout the copies are clones at its last commit, and every file in the
# .deb carries the commit's date and the program says what `git describe`
# says of it; in a tree without git (a source tarball) the copies are of the
# tree, and the date and the version are debian/changelog's and
# CMakeLists.txt's. The package's version sorts with the release it follows,
# and no path of either folder is in the program.
# usage: tests/install/reproducible_deb.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/cradle-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "reproducible_deb: $*" >&2
    exit 1
}
. "$root/tests/install/copy_tree.sh"

folders=("$work/a" "$work/another/place-for-b")
if [ -e "$root/.git" ] && git -C "$root" rev-parse --verify -q HEAD >/dev/null; then
    if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
        echo "reproducible_deb: builds the last commit; the changes not committed are left out" >&2
    fi
    commit=$(git -C "$root" rev-parse HEAD)
    built="$(git -C "$root" rev-parse --short "$commit")"
    epoch=$(git -C "$root" log -1 --format=%ct "$commit")
    declared=$(git -C "$root" show "$commit:CMakeLists.txt" |
        sed -n 's/^project(cradle VERSION \([0-9.]*\).*/\1/p')
    if described=$(git -C "$root" describe --tags --match 'v[0-9]*' "$commit" 2>/dev/null); then
        version=${described#v}
    else
        version="$declared-g$(git -C "$root" rev-parse --short "$commit")"
    fi
    for dir in "${folders[@]}"; do
        git clone --quiet "$root" "$dir"
        git -C "$dir" checkout --quiet --detach "$commit"
    done
else
    built="the tree at $root"
    epoch=$(date -u -d "$(sed -n '/^ -- /{s/^ -- .*  \(.*\)$/\1/p;q}' "$root/debian/changelog")" +%s)
    declared=$(sed -n 's/^project(cradle VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
    version=$declared
    for dir in "${folders[@]}"; do copy_source_tree "$root" "$dir"; done
fi

debs=()
for dir in "${folders[@]}"; do
    (cd "$dir" && CMAKE_BUILD_PARALLEL_LEVEL=8 cmake --workflow --preset package >"$work/log" 2>&1) ||
        fail "the package build in $dir failed: $(tail -20 "$work/log")"
    debs+=("$(ls "$dir"/build/package/cradle_*.deb)")
done
cmp "${debs[0]}" "${debs[1]}" ||
    fail "the two builds differ: ${debs[0]} and ${debs[1]}$(
        command -v diffoscope >/dev/null && diffoscope "${debs[0]}" "${debs[1]}" | head -40)"

deb=${debs[0]}
stamp=$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
for part in --fsys-tarfile --ctrl-tarfile; do
    dated=$(dpkg-deb "$part" "$deb" | TZ=UTC tar -tv --full-time | awk '{print $4, $5}' | sort -u)
    [ "$dated" = "$stamp" ] || fail "dpkg-deb $part: files dated $dated, not the source's $stamp"
done

package_version=$(dpkg-deb -f "$deb" Version)
if [ "$version" = "$declared" ]; then
    [ "$package_version" = "$declared" ] || fail "the package of release $declared is $package_version"
else
    dpkg --compare-versions "$package_version" gt "$declared" ||
        fail "the package version $package_version does not sort after $declared"
fi

dpkg-deb -x "$deb" "$work/unpacked"
program="$work/unpacked/usr/bin/cradle"
said=$("$program" --version)
[ "$said" = "cradle $version" ] || fail "the packaged program says '$said', not 'cradle $version'"
for folder in "${folders[@]}" "$root"; do
    if grep -q -a -F "$folder" "$program"; then fail "the packaged program holds the path $folder"; fi
done
echo "reproducible_deb: $(basename "$deb") ($package_version, '$said') built twice from $built in two folders: identical, $(stat -c %s "$deb") bytes, files dated $stamp"
