#!/usr/bin/env bash
# Fills build/fuzz/corpus/{scene,markdown,script,picture} with seed inputs:
# the shipped scene and pages, the headless scripts, a few of the shipped
# icons (kept in fuzz/corpus/picture), and the texts the unit tests feed the
# same readers. Safe to run again; each seed is named by its hash.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
corpus="${1:-$root/build/fuzz/corpus}"
mkdir -p "$corpus/scene" "$corpus/markdown" "$corpus/script" "$corpus/picture"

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
for picture in "$root"/fuzz/corpus/picture/*.png; do
    seed "$corpus/picture" "$picture"
done

# The tests' own inputs: the raw scene strings of the loader's tests, and the
# multi-line string literals (adjacent pieces joined) of the Markdown and
# script readers' tests.
python3 - "$root" "$corpus" <<'PY'
import hashlib, pathlib, re, sys

root, corpus = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])

def put(folder, text):
    data = text.encode()
    (corpus / folder / hashlib.sha1(data).hexdigest()).write_bytes(data)

loader = (root / "tests/runtime/screen_loader_test.cpp").read_text()
for m in re.finditer(r'R"yaml\((.*?)\)yaml"', loader, re.S):
    put("scene", m.group(1))

literal = r'"(?:[^"\\\n]|\\.)*"'
joined = re.compile(r'(?:%s\s*)+' % literal)
escapes = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "'": "'", "0": "\0"}

def decode(piece):
    return re.sub(r'\\(.)', lambda e: escapes.get(e.group(1), e.group(1)), piece[1:-1])

readers = (("markdown_reader_test.cpp", "markdown"), ("script_reader_test.cpp", "script"))
for name, folder in readers:
    source = (root / "tests/runtime" / name).read_text()
    for m in joined.finditer(source):
        text = "".join(decode(p) for p in re.findall(literal, m.group(0)))
        if "\n" in text:
            put(folder, text)
PY

for kind in scene markdown script picture; do
    echo "corpus/$kind: $(find "$corpus/$kind" -type f | wc -l) inputs"
done
