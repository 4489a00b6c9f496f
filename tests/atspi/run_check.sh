#!/usr/bin/env bash
# Runs the program under Xvfb with its own session bus and the AT-SPI registry, and walks its
# accessible tree with check_main_window.py, the way a screen reader reaches it.
# Usage: run_check.sh <vornik program>
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" != --inner ]; then
    exec xvfb-run -a dbus-run-session -- "$0" --inner "$program"
fi
program=$2
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill $launcher ${app:-} 2>/dev/null || true' EXIT
sleep 1
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
app=$!
/usr/bin/python3 "$here/check_main_window.py"
