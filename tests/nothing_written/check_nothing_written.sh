#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
# The calculator writes nothing: no settings, no cache, no state, no temporary files. Runs
#   1. the typical run (typical_run: start, compute, Exit), and
#   2. the program itself, which has no way to be told to stop, until it has started and waits
#      for the user,
# each with its home, every XDG folder, the temporary folder and the working folder pointing at
# one fresh, empty, read-only folder. The runtime folder is the exception: a session's runtime
# folder is by definition the user's own and writable (mode 0700), and Qt falls back to making
# one of its own in the temporary folder when it is not, so it gets a second empty folder of
# that mode. Passes when both runs behave, neither says more on its error output than Qt's
# harmless remarks, and both folders are still empty and unchanged afterwards. Root ignores
# the read-only mode; the emptiness checks still catch every write then.
#
# usage: check_nothing_written.sh TYPICAL_RUN [PROGRAM]
set -euo pipefail

typical_run=$1
program=${2:-}
# Long enough for a sanitized build to reach its event loop.
program_start_seconds=5

# What Qt may say without anything being wrong: the offscreen platform cannot pass size hints to
# a window manager it does not have.
harmless='^This plugin does not support propagateSizeHints\(\)$'

sandbox=$(mktemp -d)
trap 'chmod -R u+w "$sandbox"; rm -rf "$sandbox"' EXIT
home=$sandbox/home
runtime=$sandbox/runtime
mkdir -m 0555 "$home"
mkdir -m 0700 "$runtime"

failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# Only what the program needs from the environment; the sanitizers' settings pass through.
run_isolated() {
  (
    cd "$home"
    env -i PATH="$PATH" \
      ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} \
      ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} \
      ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
      HOME="$home" XDG_CONFIG_HOME="$home" XDG_CACHE_HOME="$home" XDG_DATA_HOME="$home" \
      XDG_STATE_HOME="$home" XDG_RUNTIME_DIR="$runtime" TMPDIR="$home" \
      QT_QPA_PLATFORM=offscreen LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 \
      "$@"
  )
}

check_quiet() {
  local name=$1 errors=$2
  local unexpected
  unexpected=$(grep -Ev "$harmless" "$errors" || true)
  if [ -n "$unexpected" ]; then
    fail "$name wrote to its error output:"
    printf '%s\n' "$unexpected" >&2
  fi
}

check_folder_untouched() {
  local name=$1 folder=$2 mode=$3
  local written
  written=$(find "$folder" -mindepth 1 -print)
  if [ -n "$written" ]; then
    fail "$name wrote into $folder:"
    printf '%s\n' "$written" >&2
    find "$folder" -mindepth 1 -delete
  fi
  if [ "$(stat -c %a "$folder")" != "$mode" ]; then
    fail "$name changed the mode of $folder to $(stat -c %a "$folder")"
    chmod "$mode" "$folder"
  fi
}

check_untouched() {
  check_folder_untouched "$1" "$home" 555
  check_folder_untouched "$1" "$runtime" 700
}

errors=$sandbox/typical_run.errors
status=0
run_isolated "$typical_run" 2>"$errors" || status=$?
[ "$status" -eq 0 ] || fail "the typical run ended with status $status"
check_quiet "the typical run" "$errors"
check_untouched "the typical run"

if [ -n "$program" ]; then
  errors=$sandbox/program.errors
  status=0
  run_isolated timeout "$program_start_seconds" "$program" 2>"$errors" || status=$?
  # timeout's 124: still running when stopped, so it started and waited for the user.
  [ "$status" -eq 124 ] || fail "the program ended by itself with status $status"
  check_quiet "the program" "$errors"
  check_untouched "the program"
fi

[ "$failed" -eq 0 ] && echo "nothing written by the typical run${program:+ or the program}"
exit "$failed"
