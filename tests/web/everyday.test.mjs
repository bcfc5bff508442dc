// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The everyday use in three browser languages: the same twelve lines as the desktop window for
// the same inputs, each written with the language's decimal separator.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { caseTable } from "./cases.mjs";
import { PROPORTION_LINE_COUNT } from "./core_facts.mjs";
import { EVERYDAY, energyLines } from "./expected_lines.mjs";
import { LOCALE_SEPARATORS, RESULT_LINES, choose, closeErrorBox, fieldValues, resultLines,
  typeInto, useSite, withSeparator } from "./page_support.mjs";
import { goTheMomentThePageIsReady } from "./site_browser.mjs";

// The rows the desktop window's tests run, from the shared table, in the browser languages of its
// regions; wrist, weight and lines are written with a comma.
const { rows: ROWS } = caseTable("everyday.json");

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
      const page = await site.layer.newPage({ locale,
        initScripts: [{ script: goTheMomentThePageIsReady, argument: RESULT_LINES }] });
      await page.goto(site.site.url);
      await page.waitForFunction(() => window.linesAtReady !== undefined);
      assert.deepEqual(await page.evaluate(() => window.linesAtReady),
        withSeparator(EVERYDAY, separator));
      await page.close();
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

  // A number format may name a decimal point no number could be read back with; the page then
  // takes the period, by the rule the desktop reads its regional setting with.
  const REFUSED_DECIMALS = [
    { tag: "two characters", decimal: ",," },
    { tag: "the exponent letter", decimal: "e" },
  ];
  for (const row of REFUSED_DECIMALS) {
    it(`a language whose decimal point is ${row.tag} gives the period`, async () => {
      const page = await site.open("de-DE");
      await page.evaluate((decimal) => {
        const parts = Intl.NumberFormat.prototype.formatToParts;
        Intl.NumberFormat.prototype.formatToParts = function (value) {
          return parts.call(this, value).map((part) =>
            (part.type === "decimal" ? { ...part, value: decimal } : part));
        };
        window.dispatchEvent(new Event("languagechange"));
      }, row.decimal);
      await choose(page, "RadioButton1");
      assert.deepEqual(await fieldValues(page, ["Edit3"]), ["0.8"]);
      assert.deepEqual(page.scriptErrors, []);
      await page.context().close();
    });
  }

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
    assert.deepEqual((await resultLines(page)).slice(PROPORTION_LINE_COUNT),
      energyLines("2400", "102", "408", "2714"));
    await page.context().close();
  });
});
