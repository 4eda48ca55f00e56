#!/usr/bin/env python3
"""scripts/check-sizes passes on the tree, and fails on a copy of its runtime
with one file, function or class made too big, naming it at its line; one
exactly at the limit passes."""

import os
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                         os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(SOURCE, "scripts", "check-sizes")

failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)


def run(root):
    result = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def function(name, lines, indent=""):
    """A function of `lines` lines, from its signature to its closing brace."""
    body = [f"{indent}    total += {i};\n" for i in range(lines - 4)]
    return ([f"{indent}int {name}() {{\n", f"{indent}    int total = 0;\n"] + body +
            [f"{indent}    return total;\n", f"{indent}}}\n"])


def in_class(name, lines):
    """A class of `lines` lines, its members defined inside it."""
    inner = function("sum", lines - 4, "    ")
    return [f"class {name} {{\n", "public:\n"] + inner + ["    int kept = 0;\n", "};\n"]


def wrapped(lines):
    return ["namespace cradle {\n", "namespace {\n"] + lines + ["} // namespace\n",
                                                               "} // namespace cradle\n"]


code, output = run(SOURCE)
expect(code == 0, f"the tree itself fails the check (status {code}):\n{output}")

# Each case: the file added, its lines, and what the check says (none: passes).
CASES = [
    ("runtime/view/long_function.cpp", wrapped(function("long_one", 61)),
     "runtime/view/long_function.cpp:3: the function long_one is 61 lines"),
    ("runtime/view/at_the_limit.cpp", wrapped(function("just_fits", 60)), None),
    ("runtime/scene/long_method.h", ["#pragma once\n"] + wrapped(in_class("Holder", 70)),
     "runtime/scene/long_method.h:6: the function sum is 66 lines"),
    ("runtime/screen/big_class.cpp", wrapped(in_class("Big", 151)),
     "runtime/screen/big_class.cpp:3: the class Big is 151 lines inside a .cpp"),
    ("runtime/screen/big_class.h", ["#pragma once\n"] + wrapped(
        in_class("Big", 151)[:2] + [f"    int f{i}();\n" for i in range(147)] + ["};\n"]),
     None),
    ("runtime/io/long_file.cpp", ["// A note.\n"] * 451,
     "runtime/io/long_file.cpp:1: 451 lines, more than 450 a file"),
]

for file, lines, said in CASES:
    with tempfile.TemporaryDirectory() as root:
        shutil.copytree(os.path.join(SOURCE, "runtime"), os.path.join(root, "runtime"))
        with open(os.path.join(root, file), "w", encoding="utf-8") as added:
            added.writelines(lines)
        code, output = run(root)
        if said is None:
            expect(code == 0, f"{file}: at the limit, yet status {code}:\n{output}")
        else:
            expect(code == 1, f"{file}: status {code}, not 1:\n{output}")
            expect(said in output, f"{file}: the check does not say '{said}':\n{output}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
