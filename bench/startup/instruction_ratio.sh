#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
#
# Counts the instructions each start-up probe executes, from the first instruction of the
# process to its exit after the first drawn frame, with valgrind's callgrind, offscreen, and
# prints them with their ratio and whether it is within the goal. Instruction counts hardly vary
# from run to run, so two builds can be compared on a busy machine where the wall-clock
# benchmark (madvik_startup_bench) cannot. bench/startup/same_pictures.sh checks that the two
# builds show the same pixels.
#
#   bench/startup/instruction_ratio.sh [build folder]    default: build/default
#
# The profiles stay in the build's bench/callgrind folder for callgrind_annotate to break down.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/default}
probes=("$build/bench/madvik_startup_probe" "$build/bench/bare_window_startup_probe")
for probe in "${probes[@]}"; do
  [ -x "$probe" ] || { echo "$probe is missing: build the default preset first" >&2; exit 1; }
done
command -v valgrind >/dev/null || { echo "valgrind is missing (Debian package valgrind)" >&2; exit 1; }

profiles="$build/bench/callgrind"
mkdir -p "$profiles"

# The instruction total of one probe's run; its profile is kept as <probe>.callgrind.
count_instructions() {
  local probe=$1
  local profile
  profile="$profiles/$(basename "$probe").callgrind"
  QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$profile" \
    "$probe" 2>&1 >/dev/null | sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p'
}

madvik=$(count_instructions "${probes[0]}")
bare=$(count_instructions "${probes[1]}")
if [ -z "$madvik" ] || [ -z "$bare" ]; then
  echo "a probe did not run to its end under valgrind" >&2
  exit 1
fi
# The window may take at most this many times the bare window's instructions to its first frame.
goal=1.30
awk -v madvik="$madvik" -v bare="$bare" -v goal="$goal" 'BEGIN {
  ratio = madvik / bare
  printf "madvik start-up  %12d instructions\n", madvik
  printf "bare window      %12d instructions\n", bare
  printf "ratio            %12.3f\n", ratio
  printf "within %.2fx      %12s\n", goal, (ratio <= goal ? "yes" : "no")
}'
