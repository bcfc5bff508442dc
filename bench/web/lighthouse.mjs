// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Lighthouse on the web edition, as a phone and as a desktop see it, in Debian's chromium with
// the flags the browser tests give it: the four category scores of each (the goal is 100 in
// every one) and the phone's largest paint under Lighthouse's default throttling (budget 1.5 s).
// The site is served from 127.0.0.1 as a static host on the internet sends it: gzipped, over
// HTTPS and HTTP/2, with a certificate made for the run (by Debian's openssl) that the browser is
// told to accept.
//
//   MADVIK_SITE_DIR=build/web/web/site node bench/web/lighthouse.mjs [REPORT_FOLDER [RUNS]]
//
// bench/web/run builds the site and runs this after site_bench.mjs. Lighthouse estimates the
// throttled paint from one unthrottled load, which differs from load to load; each form factor is
// audited RUNS times (5 unless told) and the run with the median largest paint is reported, as
// Lighthouse's authors advise. With a folder, that run's full report is written there as HTML.

import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { writeFile, mkdir } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import * as chromeLauncher from "chrome-launcher";
import lighthouse from "lighthouse";
import desktopConfig from "lighthouse/core/config/desktop-config.js";
import { CHROMIUM_ARGS, findChromium, serveSite, siteFolder } from "../../tests/web/site_server.mjs";

const reportFolder = process.argv[2];
const runsPerFormFactor = Number(process.argv[3] ?? 5);
const CATEGORIES = ["performance", "accessibility", "best-practices", "seo"];
const LARGEST_PAINT_BUDGET_MS = 1500;

async function audit(url, port, config) {
  const flags = { port, output: reportFolder ? "html" : "json", logLevel: "error",
    onlyCategories: CATEGORIES };
  const { lhr, report } = await lighthouse(url, flags, config);
  return { lhr, report };
}

// A certificate for 127.0.0.1 alone, valid for a day, thrown away after the run.
function certificateForThisRun() {
  const folder = mkdtempSync(path.join(tmpdir(), "madvik-lighthouse-"));
  try {
    const key = path.join(folder, "key.pem");
    const cert = path.join(folder, "cert.pem");
    execFileSync("openssl", ["req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
      "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key,
      "-out", cert], { stdio: "ignore" });
    return { key: readFileSync(key), cert: readFileSync(cert) };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

const site = await serveSite(siteFolder(), { compress: true, certificate: certificateForThisRun() });
// Playwright starts chromium without its sandbox (which refuses to run as root) and headless;
// Lighthouse's launcher is told the same.
const chrome = await chromeLauncher.launch({ chromePath: await findChromium(),
  chromeFlags: ["--headless=new", "--no-sandbox", "--ignore-certificate-errors", ...CHROMIUM_ARGS] });
try {
  const formFactors = [["mobile", undefined], ["desktop", desktopConfig]];
  for (const [name, config] of formFactors) {
    const runs = [];
    for (let run = 0; run < runsPerFormFactor; ++run) {
      runs.push(await audit(site.url, chrome.port, config));
    }
    const paintOf = ({ lhr }) => lhr.audits["largest-contentful-paint"].numericValue;
    runs.sort((a, b) => paintOf(a) - paintOf(b));
    const { lhr, report } = runs[Math.floor(runs.length / 2)];
    const paints = runs.map((run) => paintOf(run).toFixed(0)).join(", ");
    const scores = CATEGORIES.map((category) =>
      `${category} ${Math.round(lhr.categories[category].score * 100)}`);
    console.log(`Lighthouse ${lhr.lighthouseVersion}, ${name}, median of ${runs.length}: ` +
      scores.join(", "));
    const largestPaint = paintOf({ lhr });
    console.log(`  largest contentful paint ${largestPaint.toFixed(0)} ms (runs: ${paints} ms)` +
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
