#!/usr/bin/env python3
"""scripts/check-layers: passes on the tree as it is, and fails, naming the
file, the line and the rule, on a copy of it with one include that points the
wrong way."""

import os
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                         os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(SOURCE, "scripts", "check-layers")

failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)


def run(root):
    result = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def copy_sources(into):
    """The tree's C and C++ files, without its build folders."""
    for top, folders, files in os.walk(SOURCE):
        relative = os.path.relpath(top, SOURCE)
        folders[:] = [f for f in folders
                      if not f.startswith(".") and not (relative == "." and f.startswith("build"))]
        for name in files:
            if name.endswith((".cpp", ".h", ".c")):
                target = os.path.join(into, relative, name)
                os.makedirs(os.path.dirname(target), exist_ok=True)
                shutil.copyfile(os.path.join(top, name), target)


def add_include(path, include):
    """Adds the include after the file's last one; gives the line it is on."""
    with open(path, encoding="utf-8") as source:
        lines = source.readlines()
    last = max(i for i, line in enumerate(lines) if line.startswith("#include"))
    lines.insert(last + 1, f'#include "{include}"\n')
    with open(path, "w", encoding="utf-8") as source:
        source.writelines(lines)
    return last + 2


code, output = run(SOURCE)
expect(code == 0, f"the tree itself fails the check (status {code}):\n{output}")

# Each case: a file, what it is made to include, and the stage named as broken.
CASES = [
    ("runtime/sdl/render/painter.cpp", "runtime/view/layout.h", "runtime/sdl/render/"),
    ("runtime/scene/style.cpp", "runtime/load/yaml_reader.h", "runtime/scene/"),
    ("runtime/scene/scene_graph.h", "runtime/load/screen_loader.h", "runtime/scene/"),
    ("runtime/io/kept_file.cpp", "runtime/runtime.h", "runtime/io/"),
    ("runtime/load/parse_scene.cpp", "runtime/runtime.h", "runtime/load/"),
    ("runtime/headless/script.cpp", "runtime/load/screen_loader.h", "runtime/headless/"),
    ("runtime/view/layout.cpp", "runtime/sdl/render/painter.h", "runtime/view/"),
    ("runtime/view/view.h", "runtime/view/display/palette.h", "runtime/view/"),
    ("platform/registry.cpp", "runtime/trace.h", "platform/"),
    ("navigation/menu_pannel.cpp", "help/get_help.h", "navigation/"),
]

for file, include, stage in CASES:
    with tempfile.TemporaryDirectory() as root:
        copy_sources(root)
        line = add_include(os.path.join(root, file), include)
        code, output = run(root)
        where = f"{file}:{line}: includes {include}, which {stage} may not"
        expect(code == 1, f"{file} including {include}: status {code}, not 1:\n{output}")
        expect(where in output, f"{file} including {include}: '{where}' not said:\n{output}")
        expect(output.count("may not") == 1,
               f"{file} including {include}: not the one problem:\n{output}")

# A folder of sources that is no stage is not let through.
with tempfile.TemporaryDirectory() as root:
    copy_sources(root)
    os.makedirs(os.path.join(root, "runtime", "elsewhere"))
    with open(os.path.join(root, "runtime", "elsewhere", "thing.cpp"), "w") as source:
        source.write('#include "runtime/runtime.h"\n')
    code, output = run(root)
    expect(code == 1 and "runtime/elsewhere/thing.cpp:1: the folder runtime/elsewhere/ is in no stage"
           in output, f"a folder in no stage: status {code}:\n{output}")

# A stage with nothing in it yet (runtime/screen/ before its files arrive) is
# fine, and once there its files are held to their line.
with tempfile.TemporaryDirectory() as root:
    copy_sources(root)
    shutil.rmtree(os.path.join(root, "runtime", "screen"), ignore_errors=True)
    code, output = run(root)
    expect(code == 0, f"without runtime/screen/: status {code}:\n{output}")
    os.makedirs(os.path.join(root, "runtime", "screen"), exist_ok=True)
    with open(os.path.join(root, "runtime", "screen", "screen.cpp"), "w") as source:
        source.write('#include "runtime/view/view.h"\n#include "runtime/headless/finger.h"\n')
    code, output = run(root)
    expect(code == 1 and "runtime/screen/screen.cpp:2: includes runtime/headless/finger.h" in output
           and "runtime/screen/screen.cpp:1:" not in output,
           f"runtime/screen/ including view/ and headless/: status {code}:\n{output}")

# A table that cannot be read is said with its line, and checks nothing.
TABLES = [
    ("runtime/view/ platform/\n", ":1: no ':' after the stage"),
    ("platform/:\nruntime/io: platform/\n", ":2: the stage 'runtime/io' is not a folder"),
    ("platform/:\n\nplatform/: runtime/\n", ":3: the stage 'platform/' is listed again"),
    ("app/: ../elsewhere/\n", ":1: '../elsewhere/' is not a path from the top of the tree"),
]
for table, said in TABLES:
    with tempfile.TemporaryDirectory() as scripts:
        shutil.copyfile(SCRIPT, os.path.join(scripts, "check-layers"))
        with open(os.path.join(scripts, "layers.txt"), "w") as written:
            written.write(table)
        result = subprocess.run([sys.executable, os.path.join(scripts, "check-layers"), SOURCE],
                                capture_output=True, text=True)
        expect(result.returncode == 2 and "layers.txt" + said in result.stderr,
               f"table {table!r}: status {result.returncode}:\n{result.stderr}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
