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
//
// Beside the site, the same server and the same browser steps meet a floor: a bare page, written
// into a temporary folder by this bench and never shipped, that shows one button whose click
// writes a line, kept by a service worker that answers from its cache as the site's does (so the
// floor makes the same round trips on a repeat visit). Its visits take turns with the site's, and
// each time figure is printed also as a ratio of the floor's: what the site itself costs, apart
// from what any page costs this browser, this server and these steps on this machine.

import { mkdtemp, readFile, readdir, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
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

// Playwright waits for a function by a script of its own put into the page, some 15 ms of
// parsing on the page's thread, which would compete with the start being timed once the page
// has loaded: the bench leaves the page alone for longer than any start takes here first.
const HANDS_OFF_MS = 300;

// When the page was ready for a Go, and when a Go pressed at that very moment had written its
// lines (which includes any set-up the page left for later, such as reading the browser's number
// format).
async function timeToFirstGo(page, url, when, checkLines) {
  await page.goto(url);
  await new Promise((resolve) => setTimeout(resolve, HANDS_OFF_MS));
  await page.waitForFunction(() => performance.getEntriesByName("first-go-answered").length > 0);
  const times = await page.evaluate(() => ({
    ready: performance.getEntriesByName("madvik-ready")[0].startTime,
    answered: performance.getEntriesByName("first-go-answered")[0].startTime,
  }));
  await checkLines(page, when);
  return times;
}

// The floor's page: one button, and the line its click writes. Its module marks the page ready
// as page.js does, and registers a service worker that keeps the page and the module on install,
// takes the page over at once and answers them from its cache, as the site's worker does.
const FLOOR_FILES = {
  "index.html": `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Floor</title>
<script type="module" src="floor.js"></script></head>
<body><button id="Go" type="button">Go</button><p id="Line"></p></body></html>
`,
  "floor.js": `document.getElementById("Go").addEventListener("click", () => {
  document.getElementById("Line").textContent = "answered";
});
navigator.serviceWorker.register("service_worker.js");
document.documentElement.dataset.state = "ready";
performance.mark("madvik-ready");
`,
  "service_worker.js": `const FILES = ["index.html", "floor.js"];
self.addEventListener("install", (event) => {
  const fresh = FILES.map((file) => new Request(file, { cache: "reload" }));
  event.waitUntil(caches.open("floor").then((cache) => cache.addAll(fresh))
    .then(() => self.skipWaiting()));
});
self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));
self.addEventListener("fetch", (event) => {
  const file = new URL(event.request.url).pathname.slice(1) || "index.html";
  if (!FILES.includes(file)) return;
  event.respondWith(caches.open("floor").then((cache) => cache.match(file))
    .then((kept) => kept ?? fetch(event.request)));
});
`,
};

async function writeFloorSite() {
  const folder = await mkdtemp(path.join(tmpdir(), "madvik-bench-floor-"));
  for (const [name, text] of Object.entries(FLOOR_FILES)) {
    await writeFile(path.join(folder, name), text);
  }
  return folder;
}

// The floor's counterpart of goTheMomentThePageIsReady: the moment the page says it is ready, its
// one button is pressed and "first-go-answered" marked. Passed to addInitScript on its own.
function pressTheFloorsButtonTheMomentThePageIsReady() {
  new MutationObserver((changes, observer) => {
    if (document.documentElement.dataset.state !== "ready") return;
    observer.disconnect();
    document.getElementById("Go").click();
    performance.mark("first-go-answered");
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ["data-state"] });
}

async function checkFloorLine(page, when) {
  const line = await page.evaluate(() => document.getElementById("Line").textContent);
  if (line !== "answered") throw new Error(`${when} of the floor wrote no line: ${line}`);
}

// A first visit, then a repeat visit once the first one's service worker holds the page, which
// it does once it has kept every file of the site.
async function timeFirstAndRepeatVisit(browser, url, floor = false) {
  const context = await browser.newContext({ locale: "de-DE" });
  if (floor) await context.addInitScript(pressTheFloorsButtonTheMomentThePageIsReady);
  else await context.addInitScript(goTheMomentThePageIsReady, RESULT_LINES);
  const checkLines = floor ? checkFloorLine : checkEverydayLines;
  try {
    const first = await context.newPage();
    const cold = await timeToFirstGo(first, url, "the first Go of a first visit", checkLines);
    await first.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await first.close();
    const again = await context.newPage();
    const warm = await timeToFirstGo(again, url, "the first Go of a repeat visit", checkLines);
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

const report = (what, value, unit, budget, floor) =>
  console.log(`${what.padEnd(61)} ${value.toFixed(3).padStart(10)} ${unit.padEnd(3)}` +
    ` ${(value / budget).toFixed(3)} of the budget of ${budget} ${unit}` +
    (floor === undefined ? "" :
      `, ${(value / floor).toFixed(2)} x the floor's ${floor.toFixed(1)}`));

const folders = [siteFolder(), ...otherSites.map((folder) => path.resolve(folder))];
const sites = await Promise.all(folders.map((folder) => serveSite(folder)));
const floorFolder = await writeFloorSite();
const floorSite = await serveSite(floorFolder);
const browser = await chromium.launch({ executablePath: await findChromium(), headless: true,
  args: CHROMIUM_ARGS });
try {
  console.log(`Chromium ${browser.version()}, ${visits} first and repeat visits, ${goes} Go presses`);
  const visitTimes = sites.map(() => []);
  const floorTimes = [];
  for (let visit = 0; visit < visits; ++visit) {
    for (const [which, site] of sites.entries()) {
      visitTimes[which].push(await timeFirstAndRepeatVisit(browser, site.url));
    }
    floorTimes.push(await timeFirstAndRepeatVisit(browser, floorSite.url, true));
  }
  const floorOf = (pick) => median(floorTimes.map(pick));
  console.log("floor (a bare page of one button, its repeat visit from a service worker): " +
    `ready ` +
    `${floorOf((times) => times.cold.ready).toFixed(1)} ms, first visit's press answered ` +
    `${floorOf((times) => times.cold.answered).toFixed(1)} ms, repeat visit's ` +
    `${floorOf((times) => times.warm.answered).toFixed(1)} ms (medians)`);
  for (const [which, site] of sites.entries()) {
    if (sites.length > 1) console.log(`\n${folders[which]}`);
    report("whole site, gzipped", (await gzippedSiteBytes(folders[which])) / 1000, "KB", 150);
    const ready = visitTimes[which].map((times) => times.cold.ready);
    report("navigation until a Go is accepted, median", median(ready), "ms", 100,
      floorOf((times) => times.cold.ready));
    report("navigation until a Go is accepted, slowest", Math.max(...ready), "ms", 100,
      Math.max(...floorTimes.map((times) => times.cold.ready)));
    report("first visit: navigation until a first Go is answered, median",
      median(visitTimes[which].map((times) => times.cold.answered)), "ms", 90,
      floorOf((times) => times.cold.answered));
    report("repeat visit: navigation until a first Go is answered, median",
      median(visitTimes[which].map((times) => times.warm.answered)), "ms", 50,
      floorOf((times) => times.warm.answered));
    report("one Go (both calculations, twelve lines)", await timePerGo(browser, site.url), "ms", 1);
    report("a pasted megabyte's error box, median", await timeLongPasteBox(browser, site.url),
      "ms", 50);
  }
} finally {
  await browser.close();
  await Promise.all([...sites, floorSite].map((site) => site.close()));
  await rm(floorFolder, { recursive: true, force: true });
}
