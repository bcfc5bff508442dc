// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// What the page takes from the browser's language: the reading direction of the menu bar and
// the decimal separator, as the desktop takes them from the user's regional settings.

const PERIOD = 0x2e;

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

// The decimal separator of the browser's language, as a Unicode code point; the period when the
// language has none or cannot be read. It is the separator of numbers written in Latin digits,
// the digits the lines are printed in: so a language whose own digits are others (Arabic in
// Egypt) gets the period it writes between Latin ones, the one its keyboards type.
// The browser sets its number format up the first time it is asked for one, which takes tens of
// milliseconds; the page does not wait for that before it accepts a Go (see
// Form.decimalSeparator).
export function browserDecimalSeparator() {
  try {
    const format = new Intl.NumberFormat(navigator.language, { numberingSystem: "latn" });
    const parts = format.formatToParts(1.5);
    const decimal = parts.find((part) => part.type === "decimal");
    return decimal ? decimal.value.codePointAt(0) : PERIOD;
  } catch {
    return PERIOD;
  }
}
