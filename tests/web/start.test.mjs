// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// A page whose calculator cannot start says so, rather than showing a frame that does nothing;
// one that starts shows no such note, and one that starts slowly claims no failure meanwhile.

import assert from "node:assert/strict";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { after, before, describe, it } from "node:test";
import { launchBrowser, serveSite, siteFolder } from "./site_browser.mjs";

// What the user sees: the note's text where it is visible, and whether the frame is there.
async function startView(page) {
  return page.evaluate(() => {
    const note = document.getElementById("StartNote");
    return {
      note: note && getComputedStyle(note).visibility === "visible" ? note.textContent : null,
      frame: document.getElementById("Form1") !== null,
    };
  });
}

describe("starting the calculator", () => {
  let site;
  let browser;
  before(async () => {
    site = await serveSite();
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    await site?.close();
  });

  async function freshPage() {
    const context = await browser.newContext({ locale: "en-US" });
    return context.newPage();
  }

  it("shows no note once it has started", async () => {
    const page = await freshPage();
    await page.goto(site.url);
    await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
    // The note shows by an animation that waits a few seconds from when the page came; the view
    // is looked at once the page's clock has passed that moment. Its animation began before the
    // page was ready, so the ready mark bounds how late it began.
    const showsAfter = await page.evaluate(() => {
      const rule = [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules])
        .find((cssRule) => cssRule.selectorText === ".start-note");
      const delay = rule.style.animationDelay;
      const milliseconds = delay.endsWith("ms") ? parseFloat(delay) : parseFloat(delay) * 1000;
      return milliseconds + performance.getEntriesByName("madvik-ready")[0].startTime;
    });
    assert.ok(showsAfter > 1000, `the note waits ${showsAfter} ms`);
    await page.waitForFunction((moment) => document.timeline.currentTime > moment, showsAfter,
      { timeout: showsAfter + 5000 });
    assert.deepEqual(await startView(page), { note: null, frame: true });
    await page.context().close();
  });

  it("says it has not started yet while its core is still on the way, then starts", async () => {
    const page = await freshPage();
    let arrive;
    const arrived = new Promise((resolve) => {
      arrive = resolve;
    });
    // The core arrives only once the note has shown, as over a slow connection.
    await page.route("**/madvik.wasm", async (route) => {
      await arrived;
      await route.continue();
    });
    await page.goto(site.url, { waitUntil: "commit" });
    // Shown by the stylesheet's timer, not merely visible before the stylesheet has come.
    await page.waitForFunction(() => {
      const note = document.getElementById("StartNote");
      const style = note && getComputedStyle(note);
      return style?.animationName === "start-note-shows" && style.visibility === "visible";
    }, null, { timeout: 10000 });
    const waiting = await startView(page);
    assert.match(waiting.note, /^The calculator has not started yet\. Over a slow connection it starts/);
    assert.doesNotMatch(waiting.note, /could not start/);
    arrive();
    await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
    assert.deepEqual(await startView(page), { note: null, frame: true });
    await page.context().close();
  });

  it("names the reason when the core cannot be loaded", async () => {
    const page = await freshPage();
    await page.route("**/madvik.wasm", (route) => route.fulfill({ status: 404, body: "" }));
    await page.goto(site.url);
    await page.waitForFunction(() => document.documentElement.dataset.state === "failed");
    const view = await startView(page);
    assert.equal(view.frame, false);
    assert.match(view.note, /^The calculator could not start: .+ Reload the page to try again\.$/);
    await page.context().close();
  });

  it("says how to open it when opened straight from its folder", async () => {
    const page = await freshPage();
    await page.goto(pathToFileURL(path.join(siteFolder(), "index.html")).href);
    await page.waitForFunction(() => {
      const note = document.getElementById("StartNote");
      return note && getComputedStyle(note).visibility === "visible";
    }, null, { timeout: 10000 });
    const view = await startView(page);
    assert.match(view.note, /^The calculator has not started yet\. .*web server/);
    // The note covers the frame that cannot work, Go among it.
    assert.equal(await page.evaluate(() => {
      const go = document.getElementById("Button1").getBoundingClientRect();
      return document.elementFromPoint(go.x + go.width / 2, go.y + go.height / 2)?.id;
    }), "StartNote");
    assert.notEqual(await page.evaluate(() => document.documentElement.dataset.state), "ready");
    await page.context().close();
  });
});
