#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
#
# Prepares resources/banner.pixels again after resources/banner.jpg changed: the JPEG decoded by
# the Windows Imaging Component under Wine, then packed by make_banner.py. The suite of the
# mingw preset fails until this is done (PreparedBanner.IsTheJpegAsTheImagingComponentDecodesIt).
#
#   windows/prepare_banner.sh [build folder]      default: build/mingw, built, its prefix made
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/mingw}")
export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
[ -d "$WINEPREFIX" ] || { echo "no Wine prefix at $WINEPREFIX: run ctest -R '^wine_prefix$'" >&2; exit 1; }
pixels=$(mktemp --suffix=.bgr)
trap 'rm -f "$pixels"' EXIT
/usr/lib/wine/wine64 "$build/windows/madvik_decode_banner.exe" resources/banner.jpg "$pixels"
python3 windows/make_banner.py --jpeg resources/banner.jpg --bgr "$pixels" \
  --output resources/banner.pixels
echo "wrote resources/banner.pixels"
