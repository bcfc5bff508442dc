// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Debian's chromium driven by Playwright on the site served from its folder (site_server.mjs),
// for the browser tests.

import { chromium } from "playwright-core";
import { CHROMIUM_ARGS, findChromium } from "./site_server.mjs";

export { CHROMIUM_ARGS, RESULT_LINES, findChromium, goTheMomentThePageIsReady, serveSite,
  siteFolder } from "./site_server.mjs";

export async function launchBrowser() {
  return chromium.launch({ executablePath: await findChromium(), headless: true,
    args: CHROMIUM_ARGS });
}

// A fresh page in the given browser language, opened on the site and ready for a Go.
export async function openPage(browser, siteUrl, locale = "en-US") {
  const context = await browser.newContext({ locale, viewport: { width: 800, height: 600 } });
  const page = await context.newPage();
  await page.goto(siteUrl);
  await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
  return { context, page };
}
