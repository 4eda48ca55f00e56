#!/usr/bin/env bash
# Runs a command (a test program that opens windows itself) under a private X server.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
code=0
"$@" || code=$?
exit "$code"
