#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
#
# Takes the pictures of madvik_window_pictures from two builds, offscreen and on an X display of
# its own, and counts the pixels in which each pair differs. A change that only makes the start
# faster must leave them all at 0; the script fails on any other count.
#
#   bench/startup/same_pictures.sh <build before> <build after>
#
# Needs Debian's xvfb and imagemagick (compare).
set -euo pipefail
cd "$(dirname "$0")/../.."
[ $# -eq 2 ] || { echo "usage: $0 <build before> <build after>" >&2; exit 2; }
for tool in xvfb-run compare; do
  command -v "$tool" >/dev/null || { echo "missing $tool (xvfb, imagemagick)" >&2; exit 1; }
done

pictures=$(mktemp -d)
trap 'rm -rf "$pictures"' EXIT

take() {
  local build=$1 folder=$2 program="$1/bench/madvik_window_pictures"
  [ -x "$program" ] || { echo "$program is missing: build the default preset first" >&2; exit 1; }
  mkdir -p "$folder/offscreen" "$folder/x"
  QT_QPA_PLATFORM=offscreen "$program" "$folder/offscreen" 2>/dev/null
  xvfb-run -a -s "-screen 0 800x600x24" env -u QT_QPA_PLATFORM "$program" "$folder/x" 2>/dev/null
}

take "$1" "$pictures/before"
take "$2" "$pictures/after"
differing_total=0
for before in "$pictures"/before/*/*.png; do
  name=${before#"$pictures"/before/}
  after="$pictures/after/$name"
  if [ ! -f "$after" ]; then
    echo "$name: missing after" >&2
    differing_total=$((differing_total + 1))
    continue
  fi
  # compare prints the count on standard error and exits with 1 when the pictures differ.
  differing=$(compare -metric AE "$before" "$after" null: 2>&1 || true)
  printf '%-28s %s differing pixels\n' "$name" "$differing"
  [[ $differing =~ ^[0-9]+$ ]] || differing=1
  differing_total=$((differing_total + differing))
done
if [ "$differing_total" -ne 0 ]; then
  echo "the pictures differ" >&2
  exit 1
fi
echo "every picture is the same"
