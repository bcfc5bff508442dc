#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
# Installs the MSI under Wine as a Windows user would, in a Wine prefix of its own, and checks
# what that user meets: madvik.exe in Program Files\Madvik, a Start-menu shortcut that starts it,
# an entry in the list of installed apps; an older version replaced in place and a newer one kept;
# and after removal nothing of Madvik left behind.
#
#   check_msi.sh --wine WINE64 --prefix DIR --exe MADVIK.EXE --starter START_FROM_SHORTCUT.EXE
#     --msi MSI --version VERSION --product-code GUID
#     --older-msi MSI --older-version VERSION --older-product-code GUID --publisher NAME
#
# Runs on a display (xvfb-run -a), in a prefix made just before (cmake/wine_prefix.sh); every
# Wine process in it is ended on exit. Nothing reaches the home folder or a browser: Wine's menu builder (which would
# write desktop entries into the home folder) and its Mono and Gecko installers are switched off.
set -euo pipefail

usage() {
  echo "usage: $0 --wine WINE64 --prefix DIR --exe EXE --starter EXE --msi MSI --version VERSION" \
    "--product-code GUID --older-msi MSI --older-version VERSION --older-product-code GUID" \
    "--publisher NAME" >&2
  exit 2
}

while [ "$#" -gt 0 ]; do
  [ "$#" -ge 2 ] || usage
  case "$1" in
    --wine) wine=$2 ;;
    --prefix) prefix=$2 ;;
    --exe) built_exe=$2 ;;
    --starter) starter=$2 ;;
    --msi) msi=$2 ;;
    --version) version=$2 ;;
    --product-code) product_code=$2 ;;
    --older-msi) older_msi=$2 ;;
    --older-version) older_version=$2 ;;
    --older-product-code) older_product_code=$2 ;;
    --publisher) publisher=$2 ;;
    *) usage ;;
  esac
  shift 2
done
for setting in wine prefix built_exe starter msi version product_code older_msi older_version \
  older_product_code publisher; do
  [ -n "${!setting:-}" ] || usage
done

if [ -z "${DISPLAY:-}" ]; then
  echo "FAIL: no display; run this under xvfb-run -a" >&2
  exit 1
fi

export WINEPREFIX=$prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wineserver=$(dirname "$wine")/wineserver64
[ -x "$wineserver" ] || wineserver=$(dirname "$wine")/wineserver

# Ends every process of this prefix (the test started them all), so none outlives the display.
end_wine() { "$wineserver" -k 2>/dev/null || true; }
trap end_wine EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
step() { echo "== $* =="; }

drive_c=$prefix/drive_c
installed_exe="$drive_c/Program Files/Madvik/madvik.exe"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

msiexec() { "$wine" msiexec "$@" /qn </dev/null; }

# The Start-menu shortcuts named Madvik. A per-machine install puts its shortcut into the Start
# menu of all users on Windows; Wine's installer puts it into the installing user's, so both are
# looked at (the package's own tables are what says it installs for every user).
madvik_shortcuts() {
  find "$drive_c/ProgramData/Microsoft/Windows/Start Menu" \
    "$drive_c"/users/*/AppData/Roaming/Microsoft/Windows/Start\ Menu \
    -iname 'Madvik.lnk' 2>/dev/null || true
}

# One value of a product's entry in the list of installed apps, or nothing with status 1 when
# the entry does not exist.
arp_value() {
  local code=$1 name=$2 output
  output=$("$wine" reg query "$uninstall_key\\{$code}" /v "$name" 2>/dev/null </dev/null) || return 1
  tr -d '\r' <<<"$output" | sed -n "s/^ *$name  *REG_[A-Z_]*  *//p; s/^ *$name  *REG_[A-Z_]*\$//p"
}

arp_entry_exists() {
  "$wine" reg query "$uninstall_key\\{$1}" >/dev/null 2>&1 </dev/null
}

expect_installed() {
  local code=$1 expected_version=$2
  [ -f "$installed_exe" ] || { fail "no madvik.exe in Program Files\\Madvik"; return; }
  cmp -s "$built_exe" "$installed_exe" || fail "the installed madvik.exe is not the built one"

  local shortcuts
  shortcuts=$(madvik_shortcuts)
  [ "$(grep -c . <<<"$shortcuts")" -eq 1 ] ||
    fail "expected one Madvik shortcut in the Start menu, found: ${shortcuts:-none}"

  arp_entry_exists "$code" || { fail "no entry {$code} in the list of installed apps"; return; }
  # Name | expected value (a * at the end: starts with), as the list of installed apps shows it.
  local facts=(
    "DisplayName|Madvik"
    "DisplayVersion|$expected_version"
    "Publisher|$publisher"
    "UninstallString|MsiExec.exe /X{$code}"
    "NoModify|0x1"
    "URLInfoAbout|http://*/"
    "URLUpdateInfo|http://*/madvik.htm"
    "HelpLink|http://*/"
    "Contact|*@*"
  )
  local fact name expected actual
  for fact in "${facts[@]}"; do
    name=${fact%%|*}
    expected=${fact#*|}
    actual=$(arp_value "$code" "$name") || actual="(missing)"
    # shellcheck disable=SC2053  # the expected value may end in a wildcard
    [[ "$actual" == $expected ]] || fail "installed apps: $name is '$actual', not '$expected'"
  done
}

expect_nothing_installed() {
  local left
  left=$(find "$drive_c" -iname '*madvik*' 2>/dev/null || true)
  [ -z "$left" ] || fail "left behind: $left"
  local code
  for code in "$product_code" "$older_product_code"; do
    if arp_entry_exists "$code"; then fail "the entry {$code} is still in the list of installed apps"; fi
  done
}

# --- What the package itself says --------------------------------------------------------------
# Wine's installer does not show everything that Windows does with a package (it puts a
# per-machine shortcut into the user's Start menu), so the tables say it for Windows.
step "Reading the package's tables"
command -v msiinfo >/dev/null || { echo "FAIL: msiinfo is not installed (scripts/setup installs msitools)" >&2; exit 1; }
msi_table() { msiinfo export "$1" "$2" | tr -d '\r'; }
for package in "$msi" "$older_msi"; do
  summary=$(msiinfo suminfo "$package" | tr -d '\r')
  grep -qx 'Template: x64;1033' <<<"$summary" || fail "$(basename "$package") is not a 64-bit package"
  properties=$(msi_table "$package" Property)
  for property in 'ALLUSERS	1' "ProductName	Madvik" "Manufacturer	$publisher"; do
    grep -qxF "$property" <<<"$properties" ||
      fail "$(basename "$package") lacks the property '${property/	/=}'"
  done
  grep -q '^INSTALLDIR	ProgramFiles64Folder	Madvik$' <<<"$(msi_table "$package" Directory)" ||
    fail "$(basename "$package") does not install into Program Files\\Madvik"
done
grep -qxF "ProductVersion	$version" <<<"$(msi_table "$msi" Property)" ||
  fail "$(basename "$msi") is not version $version"

# --- A prefix of its own, made by the test fixture -----------------------------------------
[ -d "$drive_c" ] || { echo "FAIL: no Wine prefix at $prefix" >&2; exit 1; }
step "Nothing of Madvik in the new prefix $prefix"
expect_nothing_installed

# --- Install, start from the Start menu, remove ---------------------------------------------
step "Installing Madvik $version"
msiexec /i "$msi" || fail "msiexec /i $(basename "$msi") ended with $?"
expect_installed "$product_code" "$version"

step "Starting Madvik from its Start-menu shortcut"
shortcut=$(madvik_shortcuts | head -n 1)
if [ -n "$shortcut" ]; then
  timeout 60 "$wine" "$starter" "$("$wine" winepath -w "$shortcut" </dev/null | tr -d '\r')" \
    'C:\Program Files\Madvik\madvik.exe' </dev/null ||
    fail "Madvik did not start and close from its shortcut"
fi

step "Removing Madvik $version"
msiexec /x "$msi" || fail "msiexec /x $(basename "$msi") ended with $?"
expect_nothing_installed

# --- An older version replaced in place; a newer one kept -----------------------------------
step "Installing the older Madvik $older_version"
msiexec /i "$older_msi" || fail "msiexec /i $(basename "$older_msi") ended with $?"
expect_installed "$older_product_code" "$older_version"

step "Installing Madvik $version over it"
msiexec /i "$msi" || fail "msiexec /i $(basename "$msi") over $older_version ended with $?"
expect_installed "$product_code" "$version"
if arp_entry_exists "$older_product_code"; then
  fail "Madvik $older_version is still installed beside $version"
fi

step "Refusing the older Madvik $older_version over $version"
if msiexec /i "$older_msi"; then fail "the older version installed over the newer one"; fi
expect_installed "$product_code" "$version"
if arp_entry_exists "$older_product_code"; then
  fail "Madvik $older_version was installed beside $version"
fi

step "Removing Madvik $version"
msiexec /x "$msi" || fail "msiexec /x $(basename "$msi") ended with $?"
expect_nothing_installed

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of the installer failed" >&2
  exit 1
fi
echo "The installer installs, starts, upgrades, keeps a newer version and removes cleanly"
