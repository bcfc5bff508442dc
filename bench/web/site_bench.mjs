// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Measures the web edition in one run of headless Chromium and prints each figure beside its
// budget, as a share of it: the whole site gzipped (150 KB), the wait from navigation until the
// page accepts a Go (100 ms), the first Go answered on a first visit (90 ms) and on a repeat
// visit, with the site kept by its service worker (50 ms), one Go (1 ms), and the error box of a
// megabyte pasted into a field (50 ms).
//
//   MADVIK_SITE_DIR=build/web/web/site MADVIK_CORE_FACTS=build/web/tests/web/core_facts.json \
//     node bench/web/site_bench.mjs [VISITS] [GOES] [SITE...]
//
// bench/web/run builds the site and runs this. Each first visit is made in a fresh browser
// context, with nothing kept; once the service worker of that visit has taken the page over,
// the page is closed and the site visited again in the same context, as a user comes back to it.
// A Go is timed over many in a row, since the page's clock is coarse. Further site folders given
// after GOES (say, a copy of the site built before a change) are measured in the same run, their
// visits taking turns with those of MADVIK_SITE_DIR, so that a before and an after meet the same
// load of the machine; each figure is then printed once per site.

import { readFile, readdir } from "node:fs/promises";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { EVERYDAY } from "../../tests/web/expected_lines.mjs";
import { chromium } from "playwright-core";
import { CHROMIUM_ARGS, RESULT_LINES, findChromium, goTheMomentThePageIsReady, serveSite,
  siteFolder } from "../../tests/web/site_server.mjs";

const visits = Number(process.argv[2] ?? 20);
const goes = Number(process.argv[3] ?? 2000);
const otherSites = process.argv.slice(4);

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
async function timeToFirstGo(page, url, when) {
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName("first-go-answered").length > 0);
  const times = await page.evaluate(() => ({
    ready: performance.getEntriesByName("madvik-ready")[0].startTime,
    answered: performance.getEntriesByName("first-go-answered")[0].startTime,
  }));
  await checkEverydayLines(page, when);
  return times;
}

// A first visit, then a repeat visit once the first one's service worker holds the page, which
// it does once it has kept every file of the site.
async function timeFirstAndRepeatVisit(browser, url) {
  const context = await browser.newContext({ locale: "de-DE" });
  await context.addInitScript(goTheMomentThePageIsReady, RESULT_LINES);
  try {
    const first = await context.newPage();
    const cold = await timeToFirstGo(first, url, "the first Go of a first visit");
    await first.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await first.close();
    const again = await context.newPage();
    const warm = await timeToFirstGo(again, url, "the first Go of a repeat visit");
    if (!await again.evaluate(() => navigator.serviceWorker.controller !== null)) {
      throw new Error("the repeat visit did not come from the service worker");
    }
    return { cold, warm };
  } finally {
    await context.close();
  }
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
  console.log(`${what.padEnd(61)} ${value.toFixed(3).padStart(10)} ${unit.padEnd(3)}` +
    ` ${(value / budget).toFixed(3)} of the budget of ${budget} ${unit}`);

const folders = [siteFolder(), ...otherSites.map((folder) => path.resolve(folder))];
const sites = await Promise.all(folders.map((folder) => serveSite(folder)));
const browser = await chromium.launch({ executablePath: await findChromium(), headless: true,
  args: CHROMIUM_ARGS });
try {
  console.log(`Chromium ${browser.version()}, ${visits} first and repeat visits, ${goes} Go presses`);
  const visitTimes = sites.map(() => []);
  for (let visit = 0; visit < visits; ++visit) {
    for (const [which, site] of sites.entries()) {
      visitTimes[which].push(await timeFirstAndRepeatVisit(browser, site.url));
    }
  }
  for (const [which, site] of sites.entries()) {
    if (sites.length > 1) console.log(`\n${folders[which]}`);
    report("whole site, gzipped", (await gzippedSiteBytes(folders[which])) / 1000, "KB", 150);
    const ready = visitTimes[which].map((times) => times.cold.ready);
    report("navigation until a Go is accepted, median", median(ready), "ms", 100);
    report("navigation until a Go is accepted, slowest", Math.max(...ready), "ms", 100);
    report("first visit: navigation until a first Go is answered, median",
      median(visitTimes[which].map((times) => times.cold.answered)), "ms", 90);
    report("repeat visit: navigation until a first Go is answered, median",
      median(visitTimes[which].map((times) => times.warm.answered)), "ms", 50);
    report("one Go (both calculations, twelve lines)", await timePerGo(browser, site.url), "ms", 1);
    report("a pasted megabyte's error box, median", await timeLongPasteBox(browser, site.url),
      "ms", 50);
  }
} finally {
  await browser.close();
  await Promise.all(sites.map((site) => site.close()));
}
