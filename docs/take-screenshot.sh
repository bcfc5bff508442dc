#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
# Takes the README's picture of the window: starts the calculator on a virtual screen, types a
# wrist of 17 and a weight of 80, chooses "Active", "Normally" and "Dump", presses Go and keeps
# the window's part of the screen.
#
#   docs/take-screenshot.sh [PROGRAM] [OUTPUT]
#       PROGRAM defaults to build/default/app/madvik, OUTPUT to docs/screenshot.png
#
# Needs Debian's xvfb, xdotool, imagemagick and locales. The build does not run this script: the
# picture it writes is committed.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=$(realpath "${1:-$here/../build/default/app/madvik}")
output=$(realpath -m "${2:-$here/screenshot.png}")

for tool in xvfb-run xdotool import convert localedef; do
  command -v "$tool" >/dev/null 2>&1 || { echo "missing $tool (xvfb, xdotool, imagemagick, locales)" >&2; exit 1; }
done

# First pass: start again on a virtual screen of our own.
if [ -z "${MADVIK_SCREENSHOT_SCREEN:-}" ]; then
  MADVIK_SCREENSHOT_SCREEN=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$program" "$output"
fi

# The picture shows the lines with a decimal comma. The program asks the C library for the
# locale's decimal point, so the comma locale is compiled into a folder of its own (from the
# sources of Debian's locales package); the system need not have it generated.
locales=$(mktemp -d)
trap 'rm -rf "$locales"' EXIT
localedef -i de_DE -f UTF-8 "$locales/de_DE.UTF-8" || [ $? -le 1 ]
LOCPATH=$locales LC_NUMERIC=de_DE.UTF-8 "$program" &
program_pid=$!
trap 'kill "$program_pid" 2>/dev/null || true; rm -rf "$locales"' EXIT

window=$(xdotool search --sync --name "The programmer" | head -n 1)
sleep 1

# The window's controls sit at their designed places below the menu bar; without a window
# manager the window has no frame, so window coordinates are screen coordinates minus its corner.
menu_bar_height=20
click_at() {
  xdotool mousemove --window "$window" "$1" $(($2 + menu_bar_height)) click 1
  sleep 0.2
}
click_at 28 18 # wrist field
xdotool type --delay 50 17
click_at 28 58 # weight field
xdotool type --delay 50 80
click_at 408 112 # "Active"
click_at 408 168 # "Normally"
click_at 416 224 # "Dump"
click_at 470 292 # "Go ! "
# Park the pointer outside the window so no control shows as hovered.
xdotool mousemove 1000 750
sleep 1

eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root "$output.full.png"
convert "$output.full.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -strip "$output"
rm -f "$output.full.png"
echo "wrote $output (${WIDTH} x ${HEIGHT})"
