// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Measures the web edition in one run of headless Chromium and prints each figure beside its
// budget: the whole site gzipped (150 KB), the wait from navigation until the page answers a Go
// (100 ms), one Go (1 ms), and the error box of a megabyte pasted into a field (50 ms).
//
//   MADVIK_SITE_DIR=build/web/web/site node bench/web/site_bench.mjs [VISITS] [GOES]
//
// bench/web/run builds the site and runs this. Each visit is a first one, in a fresh browser
// context; a Go is timed over many in a row, since the page's clock is coarse.

import { readFile, readdir } from "node:fs/promises";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { EVERYDAY } from "../../tests/web/expected_lines.mjs";
import { chromium } from "playwright-core";
import { CHROMIUM_ARGS, RESULT_LINES, findChromium, goTheMomentThePageIsReady, serveSite,
  siteFolder } from "../../tests/web/site_server.mjs";

const visits = Number(process.argv[2] ?? 20);
const goes = Number(process.argv[3] ?? 2000);

async function gzippedSiteBytes(folder) {
  let total = 0;
  for (const entry of await readdir(folder, { recursive: true, withFileTypes: true })) {
    if (!entry.isFile()) continue;
    const bytes = await readFile(path.join(entry.parentPath ?? entry.path, entry.name));
    total += gzipSync(bytes, { level: 9 }).length;
  }
  return total;
}

// A Go counts only if it wrote all twelve lines, with the decimal comma of the visit's language.
async function checkEverydayLines(page, when) {
  const lines = await page.evaluate(
    (ids) => ids.map((id) => document.getElementById(id).textContent), RESULT_LINES);
  if (JSON.stringify(lines) !== JSON.stringify(EVERYDAY)) {
    throw new Error(`${when} did not write the twelve everyday lines: ${JSON.stringify(lines)}`);
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// When the page was ready for a Go, and when a Go pressed at that very moment had written its
// lines (which includes any set-up the page left for later, such as reading the browser's number
// format).
async function timeToReady(browser, url) {
  const context = await browser.newContext({ locale: "de-DE" });
  await context.addInitScript(goTheMomentThePageIsReady, RESULT_LINES);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName("first-go-answered").length > 0);
  const times = await page.evaluate(() => ({
    ready: performance.getEntriesByName("madvik-ready")[0].startTime,
    answered: performance.getEntriesByName("first-go-answered")[0].startTime,
  }));
  await checkEverydayLines(page, "the first Go");
  await context.close();
  return times;
}

async function timePerGo(browser, url) {
  const context = await browser.newContext({ locale: "de-DE" });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
  await page.fill("#Edit2", "17");
  await page.fill("#Edit1", "80");
  for (const option of ["RadioButton2", "RadioButton5", "RadioButton8"]) {
    await page.click(`label[for="${option}"]`);
  }
  const perGo = await page.evaluate((count) => {
    const go = document.getElementById("Button1");
    for (let warm = 0; warm < 100; ++warm) go.click();
    const start = performance.now();
    for (let i = 0; i < count; ++i) go.click();
    return (performance.now() - start) / count;
  }, goes);
  await checkEverydayLines(page, "Go");
  await context.close();
  return perGo;
}

// A megabyte pasted into the wrist field, then Go: from the press until the page has drawn the
// error box, the frame after it included, so the layout of the box's text counts.
async function timeLongPasteBox(browser, url) {
  const context = await browser.newContext({ locale: "de-DE" });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
  const times = [];
  for (let round = 0; round < 5; ++round) {
    times.push(await page.evaluate(async () => {
      document.getElementById("Edit2").value = `1${"7".repeat((1 << 20) - 2)}2`;
      const start = performance.now();
      document.getElementById("Button1").click();
      await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
      const took = performance.now() - start;
      if (!document.getElementById("ErrorBox").open) throw new Error("no error box after the paste");
      document.getElementById("ErrorBox-OK").click();
      return took;
    }));
  }
  await context.close();
  return median(times);
}

const report = (what, value, unit, budget) =>
  console.log(`${what.padEnd(44)} ${value.toFixed(3).padStart(10)} ${unit.padEnd(3)}` +
    ` ${(value / budget).toFixed(3)} of the budget of ${budget} ${unit}`);

const site = await serveSite(siteFolder());
const browser = await chromium.launch({ executablePath: await findChromium(), headless: true,
  args: CHROMIUM_ARGS });
try {
  console.log(`Chromium ${browser.version()}, ${visits} first visits, ${goes} Go presses`);
  report("whole site, gzipped", (await gzippedSiteBytes(siteFolder())) / 1000, "KB", 150);
  const visitTimes = [];
  for (let visit = 0; visit < visits; ++visit) visitTimes.push(await timeToReady(browser, site.url));
  const ready = visitTimes.map((times) => times.ready);
  const answered = visitTimes.map((times) => times.answered);
  report("navigation until a Go is accepted, median", median(ready), "ms", 100);
  report("navigation until a Go is accepted, slowest", Math.max(...ready), "ms", 100);
  report("navigation until a first Go is answered, median", median(answered), "ms", 100);
  report("one Go (both calculations, twelve lines)", await timePerGo(browser, site.url), "ms", 1);
  report("a pasted megabyte's error box, median", await timeLongPasteBox(browser, site.url), "ms",
    50);
} finally {
  await browser.close();
  await site.close();
}
