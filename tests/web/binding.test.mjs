// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The core as the page calls it, through the site's own module in a real browser: a control's role
// gives what changes (the fields' new texts by role, the twelve lines, null where the run did not
// reach a line, the finished box text, what a screen reader is told, the link, closing); the
// decimal separator is read once from the browser's text by the desktop's rule and kept.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { everyLine, OVERFLOW_BOX_TEXT, PROPORTION_LINE_COUNT, RESULT_LINE_COUNT,
  refusedBoxText } from "./core_facts.mjs";
import { EVERYDAY, reachedLines } from "./expected_lines.mjs";
import { useSite } from "./page_support.mjs";

// The page's fields by their roles, from texts in the order the rows give them.
const FIELD_ROLES = ["wrist", "weight", "factor", "coefficient", "offset"];
const EMPTY_REFUSED = refusedBoxText("");

// Fields in the order wrist, weight, factor, coefficient, offset; "proportions" is Shift+Enter on
// Go, which no control's role names.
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
  { tag: "proportions alone", call: "proportions", fields: ["17"],
    lines: reachedLines(EVERYDAY, PROPORTION_LINE_COUNT), boxText: "" },
  { tag: "proportions of an empty wrist", call: "proportions", fields: [""],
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
    const outcomes = await page.evaluate(async ({ rows, roles }) => {
      const { default: MadvikCore } = await import("./madvik.js");
      const core = await MadvikCore();
      core.useRegionalText(",");
      const texts = (fields) => Object.fromEntries(roles.map((role, at) => [role, fields[at] ?? ""]));
      return rows.map((row) => (row.call === "go" ? core.perform("go", texts(row.fields))
        : core.performKey("go", "shiftEnter", texts(row.fields))));
    }, { rows: ROWS, roles: FIELD_ROLES });
    ROWS.forEach((row, index) => {
      const announcement = row.lines.filter((line) => line !== null).join("\n");
      assert.deepEqual(outcomes[index], { fields: {}, lines: row.lines, boxText: row.boxText,
        announcement, link: "", close: false }, row.tag);
    });
    await page.context().close();
  });

  it("read the browser's decimal point as the desktop reads its regional setting", async () => {
    const page = await site.open();
    const separators = await page.evaluate(async (texts) => {
      const { default: MadvikCore } = await import("./madvik.js");
      const core = await MadvikCore();
      return texts.map((text) => core.useRegionalText(text));
    }, SEPARATOR_ROWS.map((row) => row.text));
    assert.deepEqual(Object.fromEntries(SEPARATOR_ROWS.map((row, at) => [row.tag, separators[at]])),
      Object.fromEntries(SEPARATOR_ROWS.map((row) => [row.tag, row.separator])));
    await page.context().close();
  });

  // Texts go to the core and back as UTF-8 through its memory: whatever the text, the box quotes
  // it whole; a field that holds no text, or a role no field has, counts as an empty field.
  const CROSSING_ROWS = [
    { tag: "an emoji", wrist: "\u{1F600}7", boxText: refusedBoxText("\u{1F600}7") },
    { tag: "quotes and a backslash", wrist: 'say "17"\\', boxText: refusedBoxText('say "17"\\') },
    { tag: "Arabic letters", wrist: "\u0633\u0628\u0639\u0629", boxText:
      refusedBoxText("\u0633\u0628\u0639\u0629") },
  ];

  it("carry every text whole, and take a field that holds no text as empty", async () => {
    const page = await site.open();
    const outcomes = await page.evaluate(async (rows) => {
      const { default: MadvikCore } = await import("./madvik.js");
      const core = await MadvikCore();
      core.useRegionalText(",");
      const quoted = rows.map((row) => core.perform("go", { wrist: row.wrist, weight: "80",
        factor: "17", coefficient: "1,2", offset: "-497" }).boxText);
      const everyday = { wrist: "17", weight: "80", factor: "17", coefficient: "1,2",
        offset: "-497" };
      return {
        quoted,
        numberWeight: core.perform("go", { ...everyday, weight: 80 }),
        unknownRole: core.perform("go", { ...everyday, height: "180" }),
        missingWeight: core.perform("go", { ...everyday, weight: undefined }),
      };
    }, CROSSING_ROWS);
    assert.deepEqual(Object.fromEntries(CROSSING_ROWS.map((row, at) => [row.tag, outcomes.quoted[at]])),
      Object.fromEntries(CROSSING_ROWS.map((row) => [row.tag, row.boxText])));
    const weightRefused = reachedLines(EVERYDAY, PROPORTION_LINE_COUNT);
    assert.deepEqual(outcomes.numberWeight.lines, weightRefused, "a number, not a text");
    assert.equal(outcomes.numberWeight.boxText, EMPTY_REFUSED, "a number, not a text");
    assert.deepEqual(outcomes.missingWeight.lines, weightRefused, "no weight at all");
    assert.deepEqual(outcomes.unknownRole.lines, EVERYDAY, "a role no field has");
    assert.equal(outcomes.unknownRole.boxText, "", "a role no field has");
    await page.context().close();
  });

  // What the other commands and the options change, with the separator the core was told last.
  const CHANGE_ROWS = [
    { tag: "Clear empties the typed fields and every line", call: ["perform", "clear"],
      change: { fields: { wrist: "", weight: "" }, lines: everyLine(""), announcement: "" } },
    { tag: "Exit closes", call: ["perform", "exit"], change: { close: true } },
    { tag: "Help ! opens the mail", call: ["perform", "mail"], change: { link: "mail" } },
    { tag: "the banner opens the home page", call: ["perform", "homePage"],
      change: { link: "homePage" } },
    { tag: "Update opens the update page", call: ["perform", "updatePage"],
      change: { link: "updatePage" } },
    { tag: "a way of life writes the coefficient with the comma", regional: ",",
      call: ["perform", "active"], change: { fields: { coefficient: "1,2" } } },
    { tag: "the separator told last is the one kept", regional: ".",
      call: ["perform", "sedentary"], change: { fields: { coefficient: "0.8" } } },
    { tag: "a body type writes the factor", call: ["perform", "difficultly"],
      change: { fields: { factor: "18" } } },
    { tag: "a goal writes the offset", call: ["perform", "fastToDump"],
      change: { fields: { offset: "-985" } } },
    { tag: "Enter on Clear clears", call: ["performKey", "clear", "enter"],
      change: { fields: { wrist: "", weight: "" }, lines: everyLine(""), announcement: "" } },
    { tag: "Shift+Enter on Clear does nothing", call: ["performKey", "clear", "shiftEnter"],
      change: null },
    { tag: "Ctrl+Enter on Go does nothing", call: ["performKey", "go", "other"], change: null },
    { tag: "a component's name is no role", call: ["perform", "Button1"], change: null },
    { tag: "an option's name is no role", call: ["perform", "RadioButton2"], change: null },
  ];
  const UNCHANGED = { fields: {}, lines: everyLine(null), boxText: "", announcement: null,
    link: "", close: false };

  it("say what each other command and each option changes", async () => {
    const page = await site.open();
    const changes = await page.evaluate(async (rows) => {
      const { default: MadvikCore } = await import("./madvik.js");
      const core = await MadvikCore();
      const texts = { wrist: "17", weight: "80", factor: "17", coefficient: "1,2", offset: "-497" };
      return rows.map((row) => {
        if (row.regional !== undefined) core.useRegionalText(row.regional);
        const [call, ...roles] = row.call;
        return core[call](...roles, texts);
      });
    }, CHANGE_ROWS);
    CHANGE_ROWS.forEach((row, index) => {
      assert.deepEqual(changes[index], row.change === null ? null : { ...UNCHANGED, ...row.change },
        row.tag);
    });
    await page.context().close();
  });
});
