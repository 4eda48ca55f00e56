#!/usr/bin/env bash
# The window through AT-SPI (atspi_test.py; --look: the desktop's settings as
# its text size and look), in a private D-Bus session whose accessibility
# bus and registry at-spi2-core's services start on demand.
set -euo pipefail
cradle=$1
shift
here=$(dirname "$0")
source "$here/xvfb.sh"
for tool in dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd; do
    [ -x "$(command -v "$tool")" ] || { echo "SKIP: $tool is not installed (at-spi2-core, dbus)"; exit 77; }
done
# Debian's pyatspi is the system Python's, whatever python3 comes first on PATH.
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: pyatspi is not installed (python3-pyatspi)"; exit 77; }
# A reader is reached only when nothing asks the toolkits to keep away.
unset NO_AT_BRIDGE GTK_A11Y
dbus-run-session -- "$python" "$here/atspi_test.py" "$cradle" "$work" "$@"
