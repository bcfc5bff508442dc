// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Takes the README's pictures of the web edition, as docs/take-screenshot.sh takes the window's:
// a wrist of 17 and a weight of 80, "Active", "Normally" and "Dump", Go, in a comma language;
// once in a desktop browser (the frame alone), once on a phone's screen of 390 x 844 CSS pixels
// with touch and three device pixels per CSS pixel (what the screen shows after Go).
//
//   (cd tests/web && npm ci) && MADVIK_SITE_DIR=build/web/web/site \
//     node docs/take-web-screenshot.mjs [OUTPUT [PHONE_OUTPUT]]
//
// OUTPUT defaults to docs/web-screenshot.png, PHONE_OUTPUT to docs/phone-screenshot.png. The
// build does not run this script: the pictures it writes are committed.

import path from "node:path";
import { fileURLToPath } from "node:url";
import { launchBrowser, openPage, serveSite } from "../tests/web/site_browser.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const output = path.resolve(process.argv[2] ?? path.join(here, "web-screenshot.png"));
const phoneOutput = path.resolve(process.argv[3] ?? path.join(here, "phone-screenshot.png"));

async function goEveryday(page, press) {
  await page.fill("#Edit2", "17");
  await page.fill("#Edit1", "80");
  for (const option of ["RadioButton2", "RadioButton5", "RadioButton8"]) {
    await press(`label[for="${option}"]`);
  }
  await press("#Button1");
  await page.evaluate(() => document.fonts.ready);
}

const site = await serveSite();
const browser = await launchBrowser();
try {
  const { page } = await openPage(browser, site.url, "de-DE");
  await goEveryday(page, (selector) => page.click(selector));
  await page.locator("#Form1").screenshot({ path: output });
  console.log(`wrote ${output}`);

  const phone = await browser.newContext({ locale: "de-DE", viewport: { width: 390, height: 844 },
    isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
  const phonePage = await phone.newPage();
  await phonePage.goto(site.url);
  await phonePage.waitForFunction(() => document.documentElement.dataset.state === "ready");
  await goEveryday(phonePage, (selector) => phonePage.tap(selector));
  // The tap leaves Go focused; the picture shows the page as the eye reads it.
  await phonePage.evaluate(() => document.activeElement.blur());
  await phonePage.screenshot({ path: phoneOutput, scale: "css" });
  console.log(`wrote ${phoneOutput}`);
} finally {
  await browser.close();
  await site.close();
}
