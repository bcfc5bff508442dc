// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// What the browser tests share: one served site and one browser per test file, a fresh page per
// case, and the steps a user takes on it.

import { after, before } from "node:test";
import { caseTable } from "./cases.mjs";
import { engineName, launchEngine } from "./engine.mjs";
import { serveSite } from "./site_server.mjs";
import { RESULT_LINES } from "./window_definition.mjs";

export { RESULT_LINES };

// The decimal separator each browser language writes between Latin digits, as the desktop's
// regional settings give it (Arabic in Egypt writes the period there): the regions of the shared
// table of everyday runs that a browser language sets up.
export const LOCALE_SEPARATORS = Object.fromEntries(caseTable("everyday.json").regions
  .filter((region) => region.browserLanguage)
  .map((region) => [region.browserLanguage, region.separator]));

// What a test page records instead of opening or refusing anything: the page's window.open calls,
// and each content policy violation. Passed to an init script, so it uses nothing from outside.
function recordOpensAndViolations() {
  window.openedAddresses = [];
  window.realOpen = window.open.bind(window);
  window.open = (address, target, features) => {
    window.openedAddresses.push(features === undefined ? { address, target }
      : { address, target, features });
    return null;
  };
  window.policyViolations = [];
  document.addEventListener("securitypolicyviolation", (event) => {
    window.policyViolations.push(`${event.violatedDirective} ${event.blockedURI}`);
  });
}

// One served site and one browser of the engine MADVIK_BROWSER_ENGINE names (engine.mjs).
export function useSite() {
  const shared = { engine: engineName() };
  before(async () => {
    shared.site = await serveSite();
    shared.layer = await launchEngine(shared.engine);
    // In Chromium the whole of Playwright, for the tests that run there alone.
    shared.browser = shared.layer.playwright ?? shared.layer;
  });
  after(async () => {
    await shared.layer?.close();
    await shared.site?.close();
  });
  // A fresh page, ready for a Go; the page's window.open is recorded instead of opening anything.
  // The view: width and height, and for a phone touch and scale (device pixels per CSS pixel);
  // forcedColours as in a high contrast theme.
  shared.open = async (locale = "de-DE",
    { width = 800, height = 600, initScripts = [], ...view } = {}) => {
    const page = await shared.layer.newPage({ locale, width, height, ...view,
      initScripts: [{ script: recordOpensAndViolations }, ...initScripts] });
    await page.goto(shared.site.url);
    await page.waitUntilReady();
    return page;
  };
  return shared;
}

export async function resultLines(page) {
  return page.evaluate((ids) => ids.map((id) => document.getElementById(id).textContent),
    RESULT_LINES);
}

// Types into a field as a user does: focus, select what it holds, type over it. Works on the
// coefficient fields too, which are too narrow to be clicked.
export async function typeInto(page, id, text) {
  await page.focus(`#${id}`);
  await page.keyboard.press("Control+A");
  await page.keyboard.press("Delete");
  if (text !== "") await page.keyboard.insertText(text);
}

export async function choose(page, option) {
  await page.click(`label[for="${option}"]`);
}

export async function fieldValues(page, ids) {
  return page.evaluate((list) => list.map((id) => document.getElementById(id).value), ids);
}

// The error box as the user sees it, closed with its OK button; null when none opened.
export async function closeErrorBox(page) {
  const box = await page.evaluate(() => {
    const dialog = document.getElementById("ErrorBox");
    if (!dialog.open) return null;
    return {
      caption: document.getElementById("ErrorBox-caption").textContent,
      text: document.getElementById("ErrorBox-text").textContent,
      modal: dialog.matches(":modal"),
      stopIcon: dialog.querySelector("svg.stop-icon") !== null,
      buttons: [...dialog.querySelectorAll("button")].map((button) => button.textContent),
      focused: document.activeElement.id,
    };
  });
  if (box !== null) await page.click("#ErrorBox-OK");
  return box;
}

export function withSeparator(lines, separator) {
  return lines.map((line) => line.replaceAll(",", separator));
}
