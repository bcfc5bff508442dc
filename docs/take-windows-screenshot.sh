#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
# Takes the README's picture of the Windows window under Wine: starts madvik.exe on a virtual
# screen with a decimal comma, types a wrist of 17 and a weight of 80 and chooses "Active",
# "Normally" and "Dump" with the keyboard alone, presses Go and keeps the window's part of the
# screen.
#
#   docs/take-windows-screenshot.sh [PROGRAM] [OUTPUT]
#       PROGRAM defaults to build/mingw/windows/madvik.exe, OUTPUT to docs/windows-screenshot.png
#
# Runs in the Wine prefix the mingw preset's tests made (build/mingw/wine-prefix). Needs Debian's
# xvfb, xdotool and imagemagick. The build does not run this script: the picture is committed.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=$(realpath "${1:-$here/../build/mingw/windows/madvik.exe}")
output=$(realpath -m "${2:-$here/windows-screenshot.png}")
export WINEPREFIX=${WINEPREFIX:-$here/../build/mingw/wine-prefix}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine=/usr/lib/wine/wine64

for tool in xvfb-run xdotool import convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "missing $tool (xvfb, xdotool, imagemagick)" >&2; exit 1; }
done
[ -d "$WINEPREFIX" ] || { echo "no Wine prefix at $WINEPREFIX: run the mingw preset's tests first" >&2; exit 1; }

if [ -z "${MADVIK_SCREENSHOT_SCREEN:-}" ]; then
  MADVIK_SCREENSHOT_SCREEN=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$program" "$output"
fi

# The user's decimal separator for the picture, given back afterwards.
international='HKCU\Control Panel\International'
before=$("$wine" reg query "$international" /v sDecimal 2>/dev/null | tr -d '\r' |
  sed -n 's/.*REG_SZ[[:space:]]*//p')
"$wine" reg add "$international" /v sDecimal /d , /f >/dev/null
restore() {
  kill "$program_pid" 2>/dev/null || true
  "$wine" reg add "$international" /v sDecimal /d "${before:-.}" /f >/dev/null
  /usr/bin/wineserver -w || true
}
"$wine" "$program" &
program_pid=$!
trap restore EXIT
xdotool search --sync --name "Wine desktop" >/dev/null
sleep 3

# Go has the focus at the start; from there the keyboard alone.
keys() { xdotool key --delay 120 "$@"; sleep 0.3; }
keys Tab
xdotool type --delay 120 17
keys Tab Tab Tab
xdotool type --delay 120 80
keys Tab Tab Tab Tab Right   # the way-of-life group: Active
keys Tab Right               # the body type: Normally
keys Tab Right               # the goal: Dump
keys Tab Return              # Go
sleep 1

# The window opens at its designed place moved onto the 800 x 600 desktop, outer size 615 x 373.
import -window root -crop 615x373+185+29 +repage "$output"
echo "wrote $output"
