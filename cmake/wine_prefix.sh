#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
# Makes the Wine prefix the Windows tests run in, once, inside the build tree:
#   wine_prefix.sh WINE PREFIX [DOTS_PER_INCH]
# Debian's Wine does not load its own fonts from /usr/share/wine/fonts, so they are copied into
# the prefix's Fonts folder (MS Sans Serif, the window's font, among them). A virtual desktop
# saves every destroyed window a wait of two seconds. Mono, Gecko and the menu builder stay
# off, so nothing is installed and nothing is written into the home folder.
# With DOTS_PER_INCH the prefix's display scale is set as a user sets Windows' (LogPixels), for
# the tests of large text on a small screen.
set -eu
wine=$1
export WINEPREFIX=$2
dots_per_inch=${3:-}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
"$wine" wineboot --init
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
if [ -d /usr/share/wine/fonts ]; then
  cp -f /usr/share/wine/fonts/* "$fonts"/ 2>/dev/null || true
fi
"$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
"$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 800x600 /f >/dev/null
if [ -n "$dots_per_inch" ]; then
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dots_per_inch" /f \
    >/dev/null
fi
/usr/bin/wineserver -w 2>/dev/null || true
