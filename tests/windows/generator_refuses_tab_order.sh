#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
# The Win32 form's generator stops the build, writing nothing, when the definition's tab order
# is not the order of its controls (here with the wrist field left out of the tab order).
#   generator_refuses_tab_order.sh DEFINITION WORK_FOLDER PYTHON MAKE_FORM
set -u
definition=$1 work=$2 python=$3 generator=$4
mkdir -p "$work"
sed 's#<tabstop>Edit2</tabstop>##' "$definition" > "$work/out-of-order.ui"
rm -f "$work/out-of-order.h" "$work/out-of-order.rc"
if said=$("$python" "$generator" --ui "$work/out-of-order.ui" --header "$work/out-of-order.h" \
    --rc "$work/out-of-order.rc" --banner-pixels "$work/banner.pixels" 2>&1); then
  echo "FAIL: the generator accepted a tab order out of document order" >&2
  exit 1
fi
echo "$said"
echo "$said" | grep -q "tab order of the window definition differs" || exit 1
[ ! -e "$work/out-of-order.h" ] && [ ! -e "$work/out-of-order.rc" ]
