#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT

# Runs a command on a session bus of its own (to be started by dbus-run-session) with the
# desktop's accessibility bus already up, as it is on a desktop where a screen reader runs. Qt's
# bridge looks for that bus once, as the program starts, and stays off when it is not running yet.
set -eu
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
  >/dev/null
exec "$@"
