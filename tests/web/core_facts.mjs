// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The counts and texts the page's tests take from the core (core_facts.cpp, run by the build):
// a ninth proportion line or a reworded message changes the core and the shared tables, not the
// tests.

import { readFileSync } from "node:fs";

const facts = JSON.parse(readFileSync(process.env.MADVIK_CORE_FACTS, "utf8"));

export const RESULT_LINE_COUNT = facts.resultLineCount;
export const PROPORTION_LINE_COUNT = facts.proportionLineCount;
export const ENERGY_LINE_COUNT = facts.energyLineCount;
export const OVERFLOW_BOX_TEXT = facts.overflowBoxText;

// The text an option writes into its field on a page with the decimal comma, by its role.
export function optionTextWithComma(role) {
  return facts.optionTextsWithComma[role];
}

// The box's text for a field text that is not a number, the text quoted between its isolates.
export function refusedBoxText(text) {
  return `${facts.refusedBefore}\u2068${text}\u2069${facts.refusedAfter}`;
}

// What follows the typed text in that box text: the closing isolate and the sentence.
export const REFUSED_BOX_TEXT_ENDING = `\u2069${facts.refusedAfter}`;

// Every result line, each with the same text (empty after Clear, null where no run reached).
export function everyLine(text) {
  return Array(RESULT_LINE_COUNT).fill(text);
}
