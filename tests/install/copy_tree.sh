# Sourced by the install checks.
# copy_source_tree ROOT DEST: copies into DEST the files of the tree at ROOT
# that a commit would hold: in a git checkout those tracked and those not yet
# added that .gitignore does not name, changes not committed included; in a
# tree without git everything but .git, build/ and debhelper's obj-*/.
copy_source_tree() {
    local root=$1 dest=$2
    mkdir -p "$dest"
    if git -C "$root" rev-parse --show-toplevel >/dev/null 2>&1 &&
        [ "$(cd "$(git -C "$root" rev-parse --show-toplevel)" && pwd -P)" = "$(cd "$root" && pwd -P)" ]; then
        # Files deleted but not yet committed are listed and missing: left out.
        git -C "$root" ls-files -z --cached --others --exclude-standard |
            (cd "$root" && while IFS= read -r -d '' f; do { [ -e "$f" ] || [ -L "$f" ]; } && printf '%s\0' "$f"; done) |
            tar -C "$root" --null --no-recursion -T - -cf - | tar -C "$dest" -xf -
    else
        tar -C "$root" --exclude=./.git --exclude=./build --exclude='./obj-*' -cf - . |
            tar -C "$dest" -xf -
    fi
}
