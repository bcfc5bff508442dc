#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
# Builds the Debian package from a build tree and checks that it carries what a desktop needs: the
# program, its menu entry, its icons and its AppStream metainfo, each valid for the tools that
# desktops and software centres use, and Depends worked out from the linked Qt libraries; and what
# Debian asks of every package: a copyright file, a changelog and a manual page that man renders
# without a warning, with lintian finding no error and no warning in the whole.
#
#   check_package.sh CPACK BUILD_DIR APP_ID
#
# A missing tool is a failure, not a skip: a package nobody validated is not a checked package.
set -euo pipefail

if [ "$#" -ne 3 ]; then
  echo "usage: $0 CPACK BUILD_DIR APP_ID" >&2
  exit 2
fi
cpack=$1
build_dir=$2
app_id=$3

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for tool in "$cpack" dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli file lintian man; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "FAIL: '$tool' is not installed (scripts/setup installs it)" >&2
    exit 1
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/madvik-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "Building the package in $work"
if ! "$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack could not build the package" >&2
  exit 1
fi

shopt -s nullglob
packages=("$work"/madvik_*.deb)
if [ "${#packages[@]}" -ne 1 ]; then
  cat "$work/cpack.log" >&2
  echo "FAIL: expected one madvik_<version>_<arch>.deb, found: ${packages[*]:-none}" >&2
  exit 1
fi
package=${packages[0]}
echo "Package: $(basename "$package")"

architecture=$(dpkg-deb -f "$package" Architecture)
version=$(dpkg-deb -f "$package" Version)
[ "$(basename "$package")" = "madvik_${version}_${architecture}.deb" ] ||
  fail "file name $(basename "$package") does not follow name_version_architecture.deb"

# --- Contents ---
dpkg-deb -c "$package" | awk '{ print $NF }' | sed 's|^\./|/|' >"$work/contents"
expected_paths=(
  /usr/bin/madvik
  "/usr/share/applications/$app_id.desktop"
  "/usr/share/icons/hicolor/32x32/apps/$app_id.png"
  "/usr/share/icons/hicolor/256x256/apps/$app_id.png"
  "/usr/share/metainfo/$app_id.metainfo.xml"
  /usr/share/man/man1/madvik.1.gz
  /usr/share/doc/madvik/copyright
  /usr/share/doc/madvik/changelog.gz
)
for path in "${expected_paths[@]}"; do
  grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done

# --- Control fields ---
control_field() { dpkg-deb -f "$package" "$1"; }
[ "$(control_field Package)" = madvik ] || fail "package name is '$(control_field Package)'"
depends=$(control_field Depends)
echo "Depends: $depends"
grep -q 'libqt6widgets' <<<"$depends" || fail "Depends does not name libqt6widgets: '$depends'"
grep -q 'libc6' <<<"$depends" || fail "Depends does not name libc6: '$depends'"
grep -q 'fonts-dejavu-extra' <<<"$depends" ||
  fail "Depends does not name the window's font package fonts-dejavu-extra: '$depends'"
for field in Maintainer Description Section Homepage; do
  [ -n "$(control_field "$field")" ] || fail "the control field $field is empty"
done
# The extended description is what package managers show below the one-line summary.
[ "$(control_field Description | wc -l)" -ge 2 ] || fail "the description has no extended text"

# --- The installed files, as dpkg would unpack them ---
root=$work/root
dpkg-deb -x "$package" "$root"

file -b "$root/usr/bin/madvik" | grep -q 'ELF .* executable' ||
  fail "usr/bin/madvik is not an executable: $(file -b "$root/usr/bin/madvik")"
[ -x "$root/usr/bin/madvik" ] || fail "usr/bin/madvik has no execute permission"

for size in 32x32 256x256; do
  icon=$root/usr/share/icons/hicolor/$size/apps/$app_id.png
  [ -f "$icon" ] || continue
  description=$(file -b "$icon")
  grep -q "^PNG image data, ${size/x/ x }," <<<"$description" ||
    fail "the $size icon is not a $size PNG: $description"
done

desktop_file=$root/usr/share/applications/$app_id.desktop
if [ -f "$desktop_file" ]; then
  # desktop-file-validate prints hints without failing; a clean entry draws no remark at all.
  if ! remarks=$(desktop-file-validate "$desktop_file" 2>&1); then
    fail "desktop-file-validate refuses $app_id.desktop: $remarks"
  elif [ -n "$remarks" ]; then
    fail "desktop-file-validate has remarks on $app_id.desktop: $remarks"
  fi
  grep -qx 'Exec=madvik' "$desktop_file" || fail "the menu entry does not start madvik"
  grep -qx "Icon=$app_id" "$desktop_file" || fail "the menu entry does not name the icon $app_id"
fi

metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
if [ -f "$metainfo" ]; then
  # appstreamcli fails on errors and warnings only; here any other remark fails too, except the
  # note that the web site's addresses are plain http, which is how the program links to it.
  appstream_check() {
    local what=$1 output remarks
    shift
    if ! output=$(appstreamcli "$@" 2>&1); then
      fail "appstreamcli refuses $what: $output"
      return
    fi
    echo "$output"
    remarks=$(grep -E '^[[:space:]]*[EWIP]: ' <<<"$output" |
      grep -vE '^[[:space:]]*I: [^ ]+ (url|screenshot-media-url)-not-secure http://' || true)
    [ -z "$remarks" ] || fail "appstreamcli has remarks on $what: $remarks"
  }
  appstream_check "$app_id.metainfo.xml" validate --no-net --pedantic "$metainfo"
  # The whole tree: the metainfo's launchable must match the installed menu entry.
  appstream_check "the installed tree" validate-tree --no-net --pedantic "$root"
  grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo does not carry the id $app_id"
  grep -q '<screenshot type="default">' "$metainfo" || fail "the metainfo has no screenshot"
fi

# --- Debian's own checks ---
# lintian's errors and warnings fail; its informational tags are shown for whoever reads the log.
lintian_output=$(lintian --fail-on error,warning --info --display-info "$package" 2>&1) ||
  fail "lintian refuses the package: $lintian_output"
echo "$lintian_output"
lintian_remarks=$(grep -E '^[EW]: ' <<<"$lintian_output" || true)
[ -z "$lintian_remarks" ] || fail "lintian has errors or warnings: $lintian_remarks"

manual_page=$root/usr/share/man/man1/madvik.1.gz
if [ -f "$manual_page" ]; then
  # The page as a terminal 80 columns wide shows it; groff's warnings go to stderr.
  if ! MANWIDTH=80 man --warnings -l "$manual_page" >"$work/manual.txt" 2>"$work/man-warnings"; then
    fail "man cannot render madvik.1: $(cat "$work/man-warnings")"
  fi
  [ ! -s "$work/man-warnings" ] || fail "man warns on madvik.1: $(cat "$work/man-warnings")"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "REPORTING BUGS"; do
    grep -qx "$section" "$work/manual.txt" || fail "the manual page has no $section section"
  done
  # Every option the program's --help lists is described in the manual page too.
  help_options=$("$root/usr/bin/madvik" --help | sed -n 's/^  \(-[-a-z]*\) .*/\1/p')
  [ -n "$help_options" ] || fail "madvik --help lists no option"
  for option in $help_options; do
    grep -qE "^ {7}$option( |$)" "$work/manual.txt" ||
      fail "the manual page does not describe $option, which madvik --help lists"
  done
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "The package carries the program, its menu entry, both icons, valid metainfo, its copyright,"
echo "changelog and manual page, and lintian finds no error and no warning."
