// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The core as the page calls it, through the site's own module in a real browser: Go gives the
// twelve lines, null where the run did not reach a line, the finished box text and what a screen
// reader is told (the lines the run wrote, top to bottom, one per line of the text); the decimal
// separator is read from the browser's text by the desktop's rule.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { everyLine, OVERFLOW_BOX_TEXT, PROPORTION_LINE_COUNT, RESULT_LINE_COUNT,
  refusedBoxText } from "./core_facts.mjs";
import { EVERYDAY, reachedLines } from "./expected_lines.mjs";
import { useSite } from "./page_support.mjs";

const COMMA = ",".codePointAt(0);
const EMPTY_REFUSED = refusedBoxText("");

// Fields in the order wrist, weight, factor, coefficient, offset.
const ROWS = [
  { tag: "everyday", call: "go", fields: ["17", "80", "17", "1,2", "-497"], lines: EVERYDAY,
    boxText: "" },
  { tag: "refused wrist stops before the energy", call: "go",
    fields: ["17.5", "80", "17", "1,2", "-497"], lines: everyLine(null),
    boxText: refusedBoxText("17.5") },
  { tag: "no way of life chosen", call: "go", fields: ["17", "80", "17", "", ""],
    lines: reachedLines(EVERYDAY, PROPORTION_LINE_COUNT + 1), boxText: EMPTY_REFUSED },
  { tag: "goal calories overflow", call: "go", fields: ["17", "80", "17", "1,2", "1E400"],
    lines: reachedLines(EVERYDAY, RESULT_LINE_COUNT - 1), boxText: OVERFLOW_BOX_TEXT },
  { tag: "proportions alone", call: "goProportions", fields: ["17"],
    lines: reachedLines(EVERYDAY, PROPORTION_LINE_COUNT), boxText: "" },
  { tag: "proportions of an empty wrist", call: "goProportions", fields: [""],
    lines: everyLine(null), boxText: EMPTY_REFUSED },
];

// The decimal part of a browser's number format and the separator the core makes of it.
const SEPARATOR_ROWS = [
  { tag: "comma", text: ",", separator: "," },
  { tag: "period", text: ".", separator: "." },
  { tag: "Arabic decimal separator", text: "\u066b", separator: "\u066b" },
  { tag: "none stated", text: "", separator: "." },
  { tag: "two characters", text: ",,", separator: "." },
  { tag: "the exponent letter", text: "e", separator: "." },
  { tag: "a digit", text: "7", separator: "." },
  { tag: "a space", text: " ", separator: "." },
];

describe("the core's calls", () => {
  const site = useSite();

  it("give each run's lines and box text", async () => {
    const page = await site.open();
    const outcomes = await page.evaluate(async ({ rows, separator }) => {
      const { default: MadvikCore } = await import("./madvik.js");
      const core = await MadvikCore();
      return rows.map((row) => core[row.call](...row.fields, separator));
    }, { rows: ROWS, separator: COMMA });
    ROWS.forEach((row, index) => {
      const announcement = row.lines.filter((line) => line !== null).join("\n");
      assert.deepEqual(outcomes[index], { lines: row.lines, boxText: row.boxText, announcement },
        row.tag);
    });
    await page.context().close();
  });

  it("read the browser's decimal point as the desktop reads its regional setting", async () => {
    const page = await site.open();
    const separators = await page.evaluate(async (texts) => {
      const { default: MadvikCore } = await import("./madvik.js");
      const core = await MadvikCore();
      return texts.map((text) => String.fromCodePoint(core.separatorFromRegionalText(text)));
    }, SEPARATOR_ROWS.map((row) => row.text));
    assert.deepEqual(Object.fromEntries(SEPARATOR_ROWS.map((row, at) => [row.tag, separators[at]])),
      Object.fromEntries(SEPARATOR_ROWS.map((row) => [row.tag, row.separator])));
    await page.context().close();
  });

  it("name the field each option writes into by its role", async () => {
    const page = await site.open();
    const roles = await page.evaluate(async () => {
      const { default: MadvikCore } = await import("./madvik.js");
      const core = await MadvikCore();
      return [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10].map((option) => core.coefficientFieldRole(option));
    });
    assert.deepEqual(roles, ["", "coefficient", "coefficient", "coefficient", "factor", "factor",
      "factor", "offset", "offset", "offset", ""]);
    await page.context().close();
  });
});
