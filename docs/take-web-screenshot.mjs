// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Takes the README's picture of the web edition, as docs/take-screenshot.sh takes the window's:
// a wrist of 17 and a weight of 80, "Active", "Normally" and "Dump", Go, in a comma language.
//
//   (cd tests/web && npm ci) && MADVIK_SITE_DIR=build/web/web/site \
//     node docs/take-web-screenshot.mjs [OUTPUT]        OUTPUT defaults to docs/web-screenshot.png
//
// The build does not run this script: the picture it writes is committed.

import path from "node:path";
import { fileURLToPath } from "node:url";
import { launchBrowser, openPage, serveSite } from "../tests/web/site_browser.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const output = path.resolve(process.argv[2] ?? path.join(here, "web-screenshot.png"));

const site = await serveSite();
const browser = await launchBrowser();
try {
  const { page } = await openPage(browser, site.url, "de-DE");
  await page.fill("#Edit2", "17");
  await page.fill("#Edit1", "80");
  for (const option of ["RadioButton2", "RadioButton5", "RadioButton8"]) {
    await page.click(`label[for="${option}"]`);
  }
  await page.click("#Button1");
  await page.evaluate(() => document.fonts.ready);
  await page.locator("#Form1").screenshot({ path: output });
  console.log(`wrote ${output}`);
} finally {
  await browser.close();
  await site.close();
}
