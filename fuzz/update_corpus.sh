#!/usr/bin/env bash
# Remakes the seed corpora kept in the repo, fuzz/corpus/TARGET/. The
# candidates are the shipped scene and pages, the headless scripts, the texts
# the unit tests feed the same readers, and the seeds already in
# fuzz/corpus/TARGET/ (a seed added by hand stays if it adds coverage). Each
# target then keeps only the candidates that add coverage (libFuzzer's merge),
# so its corpus stays small. Run it after a change to screens/ or to the
# readers' tests, and commit what changed under fuzz/corpus/.
#   bash fuzz/update_corpus.sh [TARGET...]
set -euo pipefail

# shellcheck source=fuzz/build_targets.sh
source "$(dirname "$0")/build_targets.sh"
seeds="$build/seeds"

rm -rf "$seeds"
mkdir -p "$seeds/scene" "$seeds/markdown" "$seeds/script"
corpus="$seeds"

seed() { # seed FOLDER FILE
    cp "$2" "$1/$(sha1sum "$2" | cut -c1-40)"
}

seed "$corpus/scene" "$root/screens/scene.yaml"
while IFS= read -r -d '' page; do
    seed "$corpus/markdown" "$page"
done < <(find "$root/screens/content" -name '*.md' -print0)
for script in "$root"/tests/scripts/*.script; do
    seed "$corpus/script" "$script"
done

# Slices of the shipped scene, and the tests' own inputs: the raw scene
# strings of the loader's tests, and the multi-line string literals (adjacent
# pieces joined) of the Markdown and script readers' tests.
python3 - "$root" "$corpus" <<'PY'
import hashlib, pathlib, re, sys

root, corpus = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])

def put(folder, text):
    data = text.encode()
    (corpus / folder / hashlib.sha1(data).hexdigest()).write_bytes(data)

# Slices of the shipped scene, one a screen under the root (the styles, that
# screen, and the components and taps whose elements are all in it), so the
# fuzzer starts from whole, loadable screens far smaller than the full scene.
shipped = (root / "screens/scene.yaml").read_text().split("\n")
elements, components = shipped.index("elements:"), shipped.index("components:")
tree, parts = shipped[elements:components], shipped[components + 1:]

def blocks(lines, start):
    at = [i for i, line in enumerate(lines) if line.startswith(start)]
    return [lines[a:b] for a, b in zip(at, at[1:] + [len(lines)])]

screens = blocks(tree, "      - id: ")
for screen in screens:
    ids = set(re.findall(r"^\s*- id: (\S+)", "\n".join(screen), re.M))
    kept = []
    for part in blocks(parts, "  - id: "):
        body = "\n".join(part)
        element = re.search(r"^    element: (\S+)", body, re.M)
        refs = re.findall(r"^      \w+: ([A-Za-z_]\w*)$", body.split("    values:")[0], re.M)
        if element and element.group(1) in ids and all(r in ids for r in refs):
            kept.append(body)
    names = {re.search(r"^  - id: (\S+)", body).group(1) for body in kept}
    screen = [line for line in screen
              if not (tap := re.match(r"^\s+tap: (\w+)\.", line)) or tap.group(1) in names]
    text = "\n".join(shipped[:elements] + tree[:tree.index(screens[0][0])] + screen) + "\n"
    if kept:
        text += "components:\n" + "\n".join(kept) + "\n"
    if len(text) < 32 * 1024:
        put("scene", text)

loader = (root / "tests/runtime/load/screen_loader_test.cpp").read_text()
for m in re.finditer(r'R"yaml\((.*?)\)yaml"', loader, re.S):
    put("scene", m.group(1))

literal = r'"(?:[^"\\\n]|\\.)*"'
joined = re.compile(r'(?:%s\s*)+' % literal)
escapes = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "'": "'", "0": "\0"}

def decode(piece):
    return re.sub(r'\\(.)', lambda e: escapes.get(e.group(1), e.group(1)), piece[1:-1])

readers = (("load/markdown_reader_test.cpp", "markdown"),
           ("headless/script_reader_test.cpp", "script"))
for name, folder in readers:
    source = (root / "tests/runtime" / name).read_text()
    for m in joined.finditer(source):
        text = "".join(decode(p) for p in re.findall(literal, m.group(0)))
        if "\n" in text:
            put(folder, text)
PY

for kind in "${targets[@]}"; do
    kept="$root/fuzz/corpus/$kind"
    mkdir -p "$seeds/$kind" "$kept"
    merged="$build/merged/$kind"
    rm -rf "$merged"
    mkdir -p "$merged"
    "$build/fuzz_$kind" -merge=1 "$merged" "$seeds/$kind" "$kept" \
        >"$build/merge_$kind.log" 2>&1
    rm -f "$kept"/*
    cp "$merged"/* "$kept"/ 2>/dev/null || true
    files="$(find "$kept" -type f | wc -l)"
    bytes="$(find "$kept" -type f -exec cat {} + | wc -c)"
    echo "fuzz/corpus/$kind: $files seeds, $bytes bytes"
done
