#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
#
# Times madvik.exe's start-up against a bare Win32 window under Wine, side by side: each probe
# runs from its start to its end after the first drawn frame, the two taking turns, many times,
# in the build's Wine prefix on one virtual screen (xvfb-run), with one Wine server kept running
# for every run so that no run pays for starting it. Prints each probe's medians (time and the
# processor time of its process) and their ratios to the bare window's. A third probe is the bare
# window holding the calculator's own native controls and nothing else (same_controls_window.cpp):
# what the controls cost by themselves, and what the calculator adds to them. A fourth is the same
# tree of windows, each of a plain class drawing its background alone (same_tree_window.cpp):
# what the number of windows costs under Wine, whatever they draw.
#
#   bench/win32/startup_ratio.sh [build folder] [runs of each] [other probe.exe ...]
#       default: build/mingw 40; other probes (say, the calculator's probe of an older build, kept
#       as a copy) take their turns in the same rounds, for a before and after in one run.
#
# Needs the mingw preset built and its Wine prefix made (ctest -R '^wine_prefix$' does that).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build/mingw}")
runs=${2:-40}
others=()
for other in "${@:3}"; do others+=("$(realpath "$other")"); done
madvik="$build/bench/win32/madvik_win32_startup_probe.exe"
bare="$build/bench/win32/bare_win32_startup_probe.exe"
same="$build/bench/win32/same_controls_win32_startup_probe.exe"
tree="$build/bench/win32/same_tree_win32_startup_probe.exe"
probes=("$bare" "$madvik" "$same" "$tree" "${others[@]}")
for probe in "${probes[@]}"; do
  [ -f "$probe" ] || { echo "$probe is missing: build the mingw preset first" >&2; exit 1; }
done
export WINEPREFIX="$build/wine-prefix"
[ -d "$WINEPREFIX" ] || { echo "no Wine prefix at $WINEPREFIX: run ctest -R '^wine_prefix$'" >&2; exit 1; }
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine=/usr/lib/wine/wine64
wineserver=/usr/bin/wineserver

if [ -z "${MADVIK_STARTUP_SCREEN:-}" ]; then
  MADVIK_STARTUP_SCREEN=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$runs" \
    "${others[@]}"
fi

"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true' EXIT

# One run of a probe: the microseconds from its start to its end, and the processor time the
# process used meanwhile (user and system), which a busy machine stretches far less.
run_once() {
  local started ended cpu
  started=$(date +%s%N)
  cpu=$( { TIMEFORMAT='%3U %3S'; time "$wine" "$1" >/dev/null 2>&1; } 2>&1) ||
    { echo "$1 failed" >&2; exit 1; }
  ended=$(date +%s%N)
  awk -v wall=$(((ended - started) / 1000)) -v cpu="$cpu" \
    'BEGIN { split(cpu, t, " "); printf "%d %d\n", wall, (t[1] + t[2]) * 1000000 }'
}

median_ms() {
  sort -n | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.1f", m / 1000 }'
}

# Two rounds first, unmeasured: the prefix's files and Wine's libraries into the cache.
for _ in 1 2; do
  for probe in "${probes[@]}"; do run_once "$probe" >/dev/null; done
done
declare -A wall cpu
for ((i = 0; i < runs; i++)); do
  for probe in "${probes[@]}"; do
    read -r w c < <(run_once "$probe")
    wall[$probe]+="$w "
    cpu[$probe]+="$c "
  done
done
median_of() { tr ' ' '\n' <<<"$1" | grep . | median_ms; }
bare_wall=$(median_of "${wall[$bare]}")
bare_cpu=$(median_of "${cpu[$bare]}")
echo "median of $runs runs each: from start to the end after the first frame, and processor time"
for probe in "${probes[@]}"; do
  awk -v name="$(basename "$probe")" -v w="$(median_of "${wall[$probe]}")" -v bw="$bare_wall" \
    -v c="$(median_of "${cpu[$probe]}")" -v bc="$bare_cpu" 'BEGIN {
      printf "%-38s %7.1f ms %5.2f x bare   cpu %7.1f ms %5.2f x bare\n", name, w, w / bw, c, c / bc }'
done
awk -v w="$(median_of "${wall[$madvik]}")" -v s="$(median_of "${wall[$same]}")" \
  -v c="$(median_of "${cpu[$madvik]}")" -v sc="$(median_of "${cpu[$same]}")" 'BEGIN {
    printf "the calculator against the same controls alone: %.2f x, cpu %.2f x\n", w / s, c / sc }'
