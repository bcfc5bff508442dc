// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// What the first answer waits for longest is set going as soon as the page arrives, not once
// everything before it in the page's order has come: the core's WebAssembly is asked for while
// the core's loader or the stylesheet is still on its way, as over a slow connection. The server
// holds that file back until what the row awaits has happened, then lets the page start.
// The browser's number format, which the first Go needs, is asked for before the page is ready;
// a later visit with the same language in the same browser takes the reading the first one kept,
// and its first Go asks for no number format at all.

import assert from "node:assert/strict";
import { before, describe, it } from "node:test";
import { EVERYDAY } from "./expected_lines.mjs";
import { LOCALE_SEPARATORS, RESULT_LINES, useSite, withSeparator } from "./page_support.mjs";
import { goTheMomentThePageIsReady } from "./site_server.mjs";

const PATIENCE_MS = 20000;

// Whether the server has been asked for a file.
const asked = (file) => ({ site }) => site.requests.includes(file);

const HEAD_START = [
  { tag: "the core's WebAssembly, while the core's loader is on its way", held: "/madvik.js",
    started: asked("/madvik.wasm") },
  { tag: "the core's WebAssembly, while the page's own module is on its way", held: "/page.js",
    started: asked("/madvik.wasm") },
  { tag: "the core's WebAssembly, while the stylesheet is on its way", held: "/madvik.css",
    started: asked("/madvik.wasm") },
];

// Counts the number formats the page makes, and notes whether the page had said it was ready
// when it asked for the first.
function countNumberFormats() {
  const Made = Intl.NumberFormat;
  window.numberFormats = [];
  Intl.NumberFormat = new Proxy(Made, {
    construct(target, args) {
      window.numberFormats.push(document.documentElement.dataset.state ?? "starting");
      return Reflect.construct(target, args);
    },
  });
}

async function until(condition, what) {
  const deadline = Date.now() + PATIENCE_MS;
  while (!await condition()) {
    if (Date.now() > deadline) throw new Error(`never came: ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

describe("the head start", () => {
  const shared = useSite();
  // The first page a fresh WebKitGTK browser opens asks for nothing a script fetches before the
  // page's own scripts have all come; its later pages do not wait so. Each row opens a page after
  // that first one, in every engine alike.
  before(async () => {
    const page = await shared.open("de-DE");
    // Where the page keeps its reading of the browser's language, as the page says.
    shared.keptReading = await page.evaluate(async () =>
      (await import("./head_start.js")).KEPT_READING);
    await page.close();
  });

  for (const row of HEAD_START) {
    it(`sets going ${row.tag}`, async () => {
      const page = await shared.layer.newPage({ locale: "de-DE" });
      const arrive = shared.site.hold(row.held);
      // Not waited for while the file is held: WebKit's driver answers no command before the
      // page has loaded, which the held file keeps it from.
      const opening = page.goto(shared.site.url, { waitUntil: "commit" });
      opening.catch(() => {});
      try {
        await until(() => row.started({ site: shared.site, page }), row.tag);
      } finally {
        arrive();
      }
      await opening;
      await page.waitUntilReady();
      await page.close();
    });
  }

  // The first Go needs the decimal separator, and the browser is slow to give the first number
  // format: the page asks for one before it says it is ready, so the first Go finds it quick.
  it("asks for a number format before it is ready, where no visit kept a reading", async () => {
    const page = await shared.open("de-DE", { initScripts: [
      { script: forgetKeptReading, argument: shared.keptReading }, { script: countNumberFormats }] });
    const asked = await page.evaluate(() => window.numberFormats);
    assert.ok(asked.length > 0 && asked[0] === "starting", `asked when: ${asked.join(" ")}`);
    await page.close();
  });

  // A first visit in the tab keeps its reading; the next one, in the same tab, takes it: its Go
  // pressed the moment it is ready writes the language's separator, and the menu bar reads the
  // language's way, with no number format made.
  for (const [locale, separator] of Object.entries(LOCALE_SEPARATORS)) {
    it(`${locale}: the next visit takes the reading the first one kept`, async () => {
      const page = await shared.layer.newPage({ locale, initScripts: [
        { script: forgetKeptReading, argument: shared.keptReading }, { script: countNumberFormats },
        { script: goTheMomentThePageIsReady, argument: RESULT_LINES }] });
      const visits = [];
      for (const visit of ["first", "next"]) {
        await page.goto(shared.site.url);
        await page.waitUntilReady();
        await until(() => page.evaluate((key) => localStorage.getItem(key) !== null,
          shared.keptReading), `the ${visit} visit's reading kept`);
        visits.push(await page.evaluate(visitSeen, shared.keptReading));
      }
      const [first, next] = visits;
      assert.equal(first.kept.decimal, separator);
      assert.ok(first.numberFormats.includes("starting"), first.numberFormats.join(" "));
      assert.deepEqual(next, { ...first, numberFormats: [] });
      assert.deepEqual(next.lines, withSeparator(EVERYDAY, separator));
      await page.close();
    });
  }

  // A reading kept of another language or by another browser, or one that cannot be read, is
  // not taken: the page reads the browser afresh (German: the comma). Planted with the period.
  const PLANTED = [
    { tag: "this language by this browser", taken: true },
    { tag: "another language", language: "en-US", taken: false },
    { tag: "another browser", browser: "an older browser", taken: false },
    { tag: "no decimal point in it", decimal: null, taken: false },
    { tag: "no reading at all", text: "{ not a reading", taken: false },
  ];
  for (const row of PLANTED) {
    it(`a kept reading of ${row.tag} is ${row.taken ? "" : "not "}taken`, async () => {
      const page = await shared.open("de-DE", { initScripts: [
        { script: plantReading, argument: { key: shared.keptReading, ...row } },
        { script: goTheMomentThePageIsReady, argument: RESULT_LINES }] });
      await until(() => page.evaluate(() => window.linesAtReady !== undefined), "the first Go");
      const lines = await page.evaluate(() => window.linesAtReady);
      assert.deepEqual(lines, withSeparator(EVERYDAY, row.taken ? "." : ","));
      await page.evaluate((key) => localStorage.removeItem(key), shared.keptReading);
      await page.close();
    });
  }
});

// Leaves the tab's first visit no reading kept by an earlier one, as for a new user; a later
// visit in the same tab finds what that first one kept.
function forgetKeptReading(key) {
  if (sessionStorage.getItem("madvik-test-forgotten") !== null) return;
  sessionStorage.setItem("madvik-test-forgotten", "yes");
  localStorage.removeItem(key);
}

// A reading as a visit keeps it, with the period, then changed as the row says.
function plantReading({ key, language, browser, decimal = ".", text }) {
  const reading = { language: language ?? navigator.language,
    browser: browser ?? navigator.userAgent, decimal, rightToLeft: false };
  localStorage.setItem(key, text ?? JSON.stringify(reading));
}

// What a visit showed and kept: its first Go's lines, the menu bar's direction, the number
// formats it made and the reading kept.
function visitSeen(key) {
  return { lines: window.linesAtReady, direction: document.getElementById("MainMenu1").dir,
    numberFormats: window.numberFormats, kept: JSON.parse(localStorage.getItem(key)) };
}
