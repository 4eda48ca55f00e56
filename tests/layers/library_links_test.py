#!/usr/bin/env python3
"""Each stage's static library links every library whose code it calls.

    library_links_test.py NM NAME=ARCHIVE=LINKED,LINKED... ...

A library with no ARCHIVE only names others (an INTERFACE library).

The program links them all together, so a stage that calls into one it does
not link still builds there; it stops building the moment something links
that stage alone. This reads each archive's symbols with nm and fails on a
call into a library of ours that is not among the ones it links, directly or
through them."""

import subprocess
import sys

nm = sys.argv[1]
libraries = {}
for argument in sys.argv[2:]:
    name, archive, linked = argument.split("=", 2)
    libraries[name] = (archive, [entry for entry in linked.split(",") if entry])


def symbols(archive, which):
    if not archive:
        return set()
    result = subprocess.run([nm, "--format=posix", which, archive],
                            capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{nm} {archive}: {result.stderr.strip()}")
    found = set()
    for line in result.stdout.splitlines():
        parts = line.split()
        # Object headers ("file.o:") have one word; symbols have a name and a kind.
        if len(parts) >= 2 and not parts[0].endswith(":"):
            found.add(parts[0])
    return found


defined = {name: symbols(archive, "--defined-only") for name, (archive, _) in libraries.items()}
needed = {name: symbols(archive, "--undefined-only") for name, (archive, _) in libraries.items()}
if not any(defined.values()):
    sys.exit("no symbols read from any library")


def reached(name):
    """The libraries of ours a library links, directly or through others."""
    seen, waiting = set(), [name]
    while waiting:
        for linked in libraries[waiting.pop()][1]:
            if linked in libraries and linked not in seen:
                seen.add(linked)
                waiting.append(linked)
    return seen


failures = []
for name in libraries:
    within = {name} | reached(name)
    missing = {}
    for symbol in needed[name]:
        owners = [other for other in libraries if symbol in defined[other]]
        if owners and not within.intersection(owners):
            missing.setdefault(owners[0], symbol)
    for owner, symbol in sorted(missing.items()):
        failures.append(f"{name} calls into {owner} ({symbol}) but does not link it")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
