#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
# Checks that madvik.exe is what a Windows user can be given as it is: one file within its size
# budget, a 64-bit GUI program, stripped, without its link time, needing no DLL that Windows
# itself does not bring, and carrying its icon, its version block and the manifest that makes it
# DPI aware and themed.
#
#   check_exe.sh EXE OBJDUMP WINDRES VERSION MAX_BYTES
#
# OBJDUMP and WINDRES are MinGW-w64's (x86_64-w64-mingw32-objdump, -windres); windres reads the
# resources back out of the program. Prints the size as a share of the budget.
set -euo pipefail

if [ "$#" -ne 5 ]; then
  echo "usage: $0 EXE OBJDUMP WINDRES VERSION MAX_BYTES" >&2
  exit 2
fi
exe=$1
objdump=$2
windres=$3
version=$4
max_bytes=$5

# DLLs that are part of every Windows the program runs on (8.1 and later), in lower case. A
# program linked against MinGW's own runtime DLLs (libstdc++-6.dll, libgcc_s_seh-1.dll,
# libwinpthread-1.dll) would not start on a machine without them.
allowed_dlls=(
  kernel32.dll user32.dll gdi32.dll msvcrt.dll advapi32.dll
  comctl32.dll comdlg32.dll uxtheme.dll dwmapi.dll imm32.dll
  shell32.dll shlwapi.dll shcore.dll ole32.dll oleaut32.dll oleacc.dll
  windowscodecs.dll version.dll
)

# DLLs the program loads only when a user needs them, never at start: shell32 (and what it
# brings) at the first link followed. An import of one would load it at every start.
loaded_on_first_use=(shell32.dll)

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

[ -f "$exe" ] || { echo "FAIL: $exe does not exist" >&2; exit 1; }

# --- Size -----------------------------------------------------------------------------------
bytes=$(stat -c %s "$exe")
echo "$(basename "$exe"): $bytes bytes, $(awk -v b="$bytes" -v m="$max_bytes" \
  'BEGIN { printf "%.2f of the %d byte budget", b / m, m }')"
[ "$bytes" -le "$max_bytes" ] || fail "$bytes bytes is more than the budget of $max_bytes"

# --- Kind, strip, imports -------------------------------------------------------------------
headers=$("$objdump" -p "$exe")
grep -q $'^Magic\t*020b\t(PE32+)' <<<"$headers" || fail "not a 64-bit (PE32+) program"
grep -q $'^Subsystem\t*00000002\t(Windows GUI)' <<<"$headers" ||
  fail "not a Windows GUI program: it would open a console window"

if "$objdump" -h "$exe" | grep -q '\.debug'; then
  fail "not stripped: it carries debug sections"
fi
if ! "$objdump" -t "$exe" | grep -qx 'no symbols'; then
  fail "not stripped: it carries a symbol table"
fi

# The file header's TimeDateStamp (four bytes after "PE\0\0", found through e_lfanew at 0x3c)
# is the link time unless the linker is told to leave it out: it must be 0, so that the same
# sources always give the same file, which a user can rebuild and compare.
pe_offset=$(od -An --endian=little -tu4 -j 60 -N 4 "$exe" | tr -d ' ')
link_time=$(od -An --endian=little -tu4 -j $((pe_offset + 8)) -N 4 "$exe" | tr -d ' ')
[ "$link_time" = 0 ] || fail "the header carries its link time ($link_time): not reproducible"

imports=$(sed -n 's/^\tDLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | sort -u)
[ -n "$imports" ] || fail "no imported DLL found: the import table could not be read"
for dll in $imports; do
  allowed=no
  for known in "${allowed_dlls[@]}"; do
    if [ "$dll" = "$known" ]; then allowed=yes; fi
  done
  [ "$allowed" = yes ] || fail "imports $dll, which Windows does not bring"
  for later in "${loaded_on_first_use[@]}"; do
    [ "$dll" != "$later" ] || fail "imports $dll, which it should load on first use, not at start"
  done
done
echo "Imports: $(tr '\n' ' ' <<<"$imports")"

# --- Resources ------------------------------------------------------------------------------
# windres writes the program's resources back as a resource script.
resources=$("$windres" --input-format=coff --output-format=rc -i "$exe" 2>&1) || resources=""

# The group icon MAINICON with the program's own 32 x 32 image in 16 colours: windres lists each
# image as "width height colours pad", planes, bits per pixel.
icon_group=$(awk '/^"MAINICON" 14 /, /^END/' <<<"$resources")
if [ -z "$icon_group" ]; then
  fail "no icon named MAINICON"
elif ! grep -q '"\\040\\040\\020\\000", 1, 4,' <<<"$icon_group"; then
  fail "the icon MAINICON has no 32 x 32 image in 16 colours"
fi

IFS=. read -r major minor patch <<<"$version"
version_block=$(awk '/^1 VERSIONINFO/, /^END/' <<<"$resources")
if [ -z "$version_block" ]; then
  fail "no version block"
else
  for expected in " FILEVERSION $major, $minor, $patch, 0" " PRODUCTVERSION $major, $minor, $patch, 0" \
    "VALUE \"FileVersion\", \"$version\"" "VALUE \"ProductVersion\", \"$version\"" \
    'VALUE "ProductName", "Madvik"' 'VALUE "OriginalFilename", "madvik.exe"'; do
    grep -qF -- "$expected" <<<"$version_block" || fail "the version block lacks: $expected"
  done
fi

# The manifest (type 24, id 1, the one Windows reads at start), back from its quoted lines.
manifest=$(awk '/^1 24 /, /^END/' <<<"$resources" | sed -n 's/^  "\(.*\)"$/\1/p' |
  sed 's/\\n$//; s/""/"/g' | tr '\n' ' ')
if [ -z "$manifest" ]; then
  fail "no application manifest"
else
  manifest_facts=(
    'per-monitor DPI awareness (V2)|<dpiAwareness[^>]*>[^<]*PerMonitorV2'
    'the themed common controls 6|name="Microsoft.Windows.Common-Controls"[^>]*version="6\.0\.0\.0"'
    'the user'"'"'s own rights (asInvoker)|<requestedExecutionLevel[^>]*level="asInvoker"'
  )
  for fact in "${manifest_facts[@]}"; do
    grep -qE -- "${fact#*|}" <<<"$manifest" || fail "the manifest does not ask for ${fact%%|*}"
  done
fi

grep -q '^[^ ]* MENU$' <<<"$resources" || fail "no menu resource"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed for $exe" >&2
  exit 1
fi
echo "madvik.exe: stripped, self-contained, icon, version $version and manifest in place"
