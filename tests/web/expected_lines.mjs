// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The lines the desktop window's tables expect, written with a comma; each locale's separator
// replaces it. They come from the shared tables of cases (tests/cases).

import { caseTable } from "./cases.mjs";
import { PROPORTION_LINE_COUNT, RESULT_LINE_COUNT } from "./core_facts.mjs";

export function energyLines(norm, protein, energy, goal) {
  return [`Your norm of calories per day ${norm} calories`, `Protein per day  ${protein} gramme`,
    `That will make   ${energy} calories`, `New norm of calories  ${goal} calories`];
}

const everydayRows = caseTable("everyday.json").rows;
const linesOf = (tag) => everydayRows.find((row) => row.tag === tag).lines;

// A wrist of 17 and 80 kg with Active, Normally and Dump: the run the failures start from.
export const EVERYDAY = caseTable("failures.json").before.lines;
export const WRIST_17 = EVERYDAY.slice(0, PROPORTION_LINE_COUNT);
export const WRIST_15 = linesOf("15 and 60, sportsman, difficultly, type")
  .slice(0, PROPORTION_LINE_COUNT);

// The first count lines of a run, then null for every line it did not reach.
export function reachedLines(lines, count) {
  return [...lines.slice(0, count), ...Array(RESULT_LINE_COUNT - count).fill(null)];
}
