// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Lighthouse on the web edition, as a phone and as a desktop see it, in Debian's chromium with
// the flags the browser tests give it: the four category scores of each (the goal is 100 in
// every one) and the phone's largest paint under Lighthouse's default throttling (budget 1.5 s).
// The site is served gzipped from 127.0.0.1, as a static host on the internet sends it.
//
//   MADVIK_SITE_DIR=build/web/web/site node bench/web/lighthouse.mjs [REPORT_FOLDER]
//
// bench/web/run builds the site and runs this after site_bench.mjs. With a folder, the two full
// reports are written there as HTML.

import { writeFile, mkdir } from "node:fs/promises";
import path from "node:path";
import * as chromeLauncher from "chrome-launcher";
import lighthouse from "lighthouse";
import desktopConfig from "lighthouse/core/config/desktop-config.js";
import { CHROMIUM_ARGS, findChromium, serveSite, siteFolder } from "../../tests/web/site_server.mjs";

const reportFolder = process.argv[2];
const CATEGORIES = ["performance", "accessibility", "best-practices", "seo"];
const LARGEST_PAINT_BUDGET_MS = 1500;

async function audit(url, port, config) {
  const flags = { port, output: reportFolder ? "html" : "json", logLevel: "error",
    onlyCategories: CATEGORIES };
  const { lhr, report } = await lighthouse(url, flags, config);
  return { lhr, report };
}

const site = await serveSite(siteFolder(), { compress: true });
// Playwright starts chromium without its sandbox (which refuses to run as root) and headless;
// Lighthouse's launcher is told the same.
const chrome = await chromeLauncher.launch({ chromePath: await findChromium(),
  chromeFlags: ["--headless=new", "--no-sandbox", ...CHROMIUM_ARGS] });
try {
  const runs = [["mobile", undefined], ["desktop", desktopConfig]];
  for (const [name, config] of runs) {
    const { lhr, report } = await audit(site.url, chrome.port, config);
    const scores = CATEGORIES.map((category) =>
      `${category} ${Math.round(lhr.categories[category].score * 100)}`);
    console.log(`Lighthouse ${lhr.lighthouseVersion}, ${name}: ${scores.join(", ")}`);
    const largestPaint = lhr.audits["largest-contentful-paint"].numericValue;
    console.log(`  largest contentful paint ${largestPaint.toFixed(0)} ms` +
      (name === "mobile" ? `, ${(largestPaint / LARGEST_PAINT_BUDGET_MS).toFixed(3)} of the ` +
        `budget of ${LARGEST_PAINT_BUDGET_MS} ms` : ""));
    // What kept a category from 100, so the figure says where to look.
    for (const category of CATEGORIES) {
      for (const ref of lhr.categories[category].auditRefs) {
        const result = lhr.audits[ref.id];
        if (ref.weight > 0 && result.score !== null && result.score < 1) {
          console.log(`  ${category}: ${ref.id} ${result.score} ${result.displayValue ?? ""}`);
        }
      }
    }
    if (reportFolder) {
      await mkdir(reportFolder, { recursive: true });
      await writeFile(path.join(reportFolder, `lighthouse-${name}.html`), report);
    }
  }
} finally {
  await chrome.kill();
  await site.close();
}
