// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The everyday use in three browser languages: the same twelve lines as the desktop window for
// the same inputs, each written with the language's decimal separator.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { EVERYDAY, WRIST_15, energyLines, proportionLines } from "./expected_lines.mjs";
import { LOCALE_SEPARATORS, RESULT_LINES, choose, closeErrorBox, fieldValues, resultLines,
  typeInto, useSite, withSeparator } from "./page_support.mjs";
import { goTheMomentThePageIsReady } from "./site_browser.mjs";

const ACTIVE_NORMALLY_DUMP = ["RadioButton2", "RadioButton5", "RadioButton8"];

// wrist and weight are written with a comma, as the lines are.
const ROWS = [
  { tag: "17 and 80, active, normally, dump", wrist: "17", weight: "80",
    options: ACTIVE_NORMALLY_DUMP, lines: EVERYDAY },
  { tag: "17,5 and 72,5", wrist: "17,5", weight: "72,5", options: ACTIVE_NORMALLY_DUMP,
    lines: [...proportionLines("17,5", "113,8", "40,95", "79,63", "60,29", "96,69", "42,09",
      "32,99"), ...energyLines("2739", "87", "348", "2242")] },
  { tag: "15 and 60, sportsman, difficultly, type", wrist: "15", weight: "60",
    options: ["RadioButton3", "RadioButton6", "RadioButton9"],
    lines: [...WRIST_15, ...energyLines("2400", "102", "408", "2714")] },
  // Needs the extended precision of the core: in doubles the waist would print 86 and the
  // protein 130.
  { tag: "18,9 and 76,5, sportsman, normally, dump", wrist: "18,9", weight: "76,5",
    options: ["RadioButton3", "RadioButton5", "RadioButton8"],
    lines: [...proportionLines("18,9", "122,8", "44,23", "85,99", "65,11", "104,4", "45,45",
      "35,63"), ...energyLines("2890", "130,1", "520,2", "2393")] },
  { tag: "sedentary, easily, fast", wrist: "15", weight: "80",
    options: ["RadioButton1", "RadioButton4", "RadioButton7"],
    lines: [...WRIST_15, ...energyLines("2844", "64", "256", "1859")] },
];

describe("everyday use", () => {
  const site = useSite();
  for (const [locale, separator] of Object.entries(LOCALE_SEPARATORS)) {
    for (const row of ROWS) {
      it(`${locale}: ${row.tag}`, async () => {
        const page = await site.open(locale);
        await typeInto(page, "Edit2", row.wrist.replace(",", separator));
        await typeInto(page, "Edit1", row.weight.replace(",", separator));
        for (const option of row.options) await choose(page, option);
        await page.click("#Button1");
        assert.equal(await closeErrorBox(page), null);
        assert.deepEqual(await resultLines(page), withSeparator(row.lines, separator));
        assert.deepEqual(page.scriptErrors, []);
        await page.context().close();
      });
    }
  }

  // The page reads the browser's number format only when first needed; a Go pressed the moment
  // the page says it is ready must already write the language's separator.
  for (const [locale, separator] of Object.entries(LOCALE_SEPARATORS)) {
    it(`${locale}: a Go pressed the moment the page is ready`, async () => {
      const context = await site.browser.newContext({ locale });
      await context.addInitScript(goTheMomentThePageIsReady, RESULT_LINES);
      const page = await context.newPage();
      await page.goto(site.site.url);
      await page.waitForFunction(() => window.linesAtReady !== undefined);
      assert.deepEqual(await page.evaluate(() => window.linesAtReady),
        withSeparator(EVERYDAY, separator));
      await context.close();
    });
  }

  it("a language whose setting cannot be read gives the period", async () => {
    const page = await site.open("de-DE");
    await page.evaluate(() => {
      Object.defineProperty(navigator, "language", { get: () => "not a language tag" });
      window.dispatchEvent(new Event("languagechange"));
    });
    await choose(page, "RadioButton1");
    assert.deepEqual(await fieldValues(page, ["Edit3"]), ["0.8"]);
    assert.deepEqual(page.scriptErrors, []);
    await page.context().close();
  });

  it("the options write their coefficients with the separator of the moment", async () => {
    const page = await site.open("en-US");
    await choose(page, "RadioButton2");
    assert.deepEqual(await fieldValues(page, ["Edit3"]), ["1.2"]);
    // The browser's language changes while the page is open: the next choice follows it.
    await page.evaluate(() => {
      Object.defineProperty(navigator, "language", { get: () => "de-DE" });
      window.dispatchEvent(new Event("languagechange"));
    });
    await choose(page, "RadioButton3");
    await choose(page, "RadioButton6");
    await choose(page, "RadioButton9");
    assert.deepEqual(await fieldValues(page, ["Edit3", "Edit4", "Edit5"]), ["1,7", "18", "314"]);
    await typeInto(page, "Edit2", "17,5");
    await typeInto(page, "Edit1", "60");
    await page.click("#Button1");
    assert.equal(await closeErrorBox(page), null);
    assert.deepEqual((await resultLines(page)).slice(0, 1), ["At a wrist 17,5 cm."]);
    assert.deepEqual((await resultLines(page)).slice(8),
      energyLines("2400", "102", "408", "2714"));
    await page.context().close();
  });
});
