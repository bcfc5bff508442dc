// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// What the page takes from the browser's language: the reading direction of the menu bar and
// the decimal separator, as the desktop takes them from the user's regional settings.
//
// The browser sets its number formats up the first time a page asks for one, which takes some
// 25 ms in a fresh page: the first Go of every visit would wait for it. So the reading is kept
// for the next visit (head_start.js, which needs to know first), and a later visit with the same
// language in the same browser takes it as it stands.

import { keepReading, keptReading } from "./head_start.js";

function readsRightToLeft() {
  try {
    const locale = new Intl.Locale(navigator.language);
    const info = typeof locale.getTextInfo === "function" ? locale.getTextInfo() : locale.textInfo;
    return info?.direction === "rtl";
  } catch {
    return false;
  }
}

// The decimal part of a number written in Latin digits, the digits the lines are printed in, so
// Arabic in Egypt gives the period it writes between Latin ones, the one its keyboards type.
function readDecimalText() {
  try {
    const format = new Intl.NumberFormat(navigator.language, { numberingSystem: "latn" });
    return format.formatToParts(1.5).find((part) => part.type === "decimal")?.value ?? "";
  } catch {
    return "";
  }
}

// True where the browser's language is written right to left; the menu bar then reads that way,
// as the window's does on such a desktop.
export function browserReadsRightToLeft({ afresh = false } = {}) {
  return (afresh ? null : keptReading)?.rightToLeft ?? readsRightToLeft();
}

// The decimal point of the browser's language as text; empty where the language writes none or
// cannot be read. The core's rule for regional settings makes the separator of it, as the
// desktop's does of its own. The first reading of a visit is kept for the next one; a change of
// language is read afresh, and the next visit, finding another language, reads and keeps its own.
export function browserDecimalText({ afresh = false } = {}) {
  if (afresh) return readDecimalText();
  if (keptReading !== null) return keptReading.decimal;
  const decimal = readDecimalText();
  // Kept once the Go or the option that asked has been answered: writing the storage and reading
  // the direction take a few milliseconds.
  setTimeout(() => keepReading({ decimal, rightToLeft: readsRightToLeft() }), 0);
  return decimal;
}
