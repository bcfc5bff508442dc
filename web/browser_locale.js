// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// What the page takes from the browser's language: the reading direction of the menu bar and
// the decimal separator, as the desktop takes them from the user's regional settings.

// True where the browser's language is written right to left; the menu bar then reads that way,
// as the window's does on such a desktop.
export function browserReadsRightToLeft() {
  try {
    const locale = new Intl.Locale(navigator.language);
    const info = typeof locale.getTextInfo === "function" ? locale.getTextInfo() : locale.textInfo;
    return info?.direction === "rtl";
  } catch {
    return false;
  }
}

// The decimal point of the browser's language as text: the decimal part of a number written in
// Latin digits, the digits the lines are printed in, so Arabic in Egypt gives the period it writes
// between Latin ones, the one its keyboards type. Empty where the language writes none or cannot
// be read. The core's rule for regional settings makes the separator of it, as the desktop's does
// of its own.
// The browser sets its number format up the first time it is asked for one, which takes tens of
// milliseconds; the page does not wait for that before it accepts a Go (see
// Form.decimalSeparator).
export function browserDecimalText() {
  try {
    const format = new Intl.NumberFormat(navigator.language, { numberingSystem: "latn" });
    return format.formatToParts(1.5).find((part) => part.type === "decimal")?.value ?? "";
  } catch {
    return "";
  }
}
