#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
#
# Shows that a faster start draws the same window: runs two builds of madvik.exe in turn on one
# virtual screen and compares what each shows, pixel by pixel, at the start, after a Go typed
# with the keyboard (the Go button ringed), with the first menu open, and with the window
# narrowed so that it scrolls. Prints the differing pixels of each picture; any at all fails.
#
#   bench/win32/compare_frames.sh [build folder] OLD.exe [NEW.exe]
#       NEW.exe defaults to the build's windows/madvik.exe; the pictures stay in the build's
#       compared-frames folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build/mingw}")
old=$(realpath "$2")
new=$(realpath "${3:-$build/windows/madvik.exe}")
export WINEPREFIX="$build/wine-prefix"
[ -d "$WINEPREFIX" ] || { echo "no Wine prefix at $WINEPREFIX: run ctest -R '^wine_prefix$'" >&2; exit 1; }
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine=/usr/lib/wine/wine64
pictures="$build/compared-frames"

if [ -z "${MADVIK_COMPARE_SCREEN:-}" ]; then
  MADVIK_COMPARE_SCREEN=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$old" "$new"
fi
mkdir -p "$pictures"

keys() { xdotool key --delay 120 "$@"; sleep 0.5; }
shot() { import -window root "$pictures/$1.png"; }

# One build's pictures, named after it (old or new).
take_pictures() {
  local name=$1 program=$2 pid
  "$wine" "$program" &
  pid=$!
  xdotool search --sync --name "Wine desktop" >/dev/null
  sleep 3
  shot "$name-start"
  keys Tab
  xdotool type --delay 120 17
  keys Tab Tab Tab
  xdotool type --delay 120 80
  keys Tab Tab Tab Tab Right Tab Right Tab Right Tab Return
  sleep 1
  shot "$name-after-go"
  keys F10 Down
  shot "$name-menu"
  keys Escape Escape
  # The right edge dragged 100 pixels to the left: the window opens at 185,29 with an outer
  # size of 615 x 373 on this screen, so its right border runs down x = 799.
  xdotool mousemove 798 200 mousedown 1 sleep 0.3 mousemove 750 200 sleep 0.3 \
    mousemove 698 200 sleep 0.3 mouseup 1 mousemove 0 0
  sleep 0.5
  shot "$name-narrowed"
  kill "$pid" 2>/dev/null || true
  /usr/bin/wineserver -w || true
}

take_pictures old "$old"
take_pictures new "$new"
differing=0
for picture in start after-go menu narrowed; do
  count=$(compare -metric AE "$pictures/old-$picture.png" "$pictures/new-$picture.png" \
    "$pictures/difference-$picture.png" 2>&1 >/dev/null || true)
  echo "$picture: $count pixels differ"
  [ "$count" = 0 ] || differing=1
done
exit "$differing"
