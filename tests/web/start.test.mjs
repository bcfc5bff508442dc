// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// A page whose calculator cannot start says so, rather than showing a frame that does nothing;
// one that starts shows no such note, and one that starts slowly claims no failure meanwhile.

import assert from "node:assert/strict";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { describe, it } from "node:test";
import { useSite } from "./page_support.mjs";
import { siteFolder } from "./site_server.mjs";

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
  const shared = useSite();
  const freshPage = () => shared.layer.newPage({ locale: "en-US" });

  // The core's file as the page asks for it.
  const CORE = "/madvik.wasm";

  it("shows no note once it has started", async () => {
    const page = await freshPage();
    await page.goto(shared.site.url);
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
    // The page's clock, which the document's timeline starts from; Firefox moves the timeline
    // itself on only while it draws frames, so one frame is drawn after the moment.
    await page.waitForFunction((moment) => performance.now() > moment, showsAfter,
      { timeout: showsAfter + 5000 });
    await page.settle();
    assert.deepEqual(await startView(page), { note: null, frame: true });
    await page.context().close();
  });

  it("says it has not started yet while its core is still on the way, then starts", async () => {
    const page = await freshPage();
    // The core arrives only once the note has shown, as over a slow connection.
    const arrive = shared.site.hold(CORE);
    try {
      await page.goto(shared.site.url, { waitUntil: "commit" });
      // Shown by the stylesheet's timer, not merely visible before the stylesheet has come.
      await page.waitForFunction(() => {
        const note = document.getElementById("StartNote");
        const style = note && getComputedStyle(note);
        return style?.animationName === "start-note-shows" && style.visibility === "visible";
      }, null, { timeout: 10000 });
      const waiting = await startView(page);
      assert.match(waiting.note,
        /^The calculator has not started yet\. Over a slow connection it starts/);
      assert.doesNotMatch(waiting.note, /could not start/);
    } finally {
      arrive();
    }
    await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
    assert.deepEqual(await startView(page), { note: null, frame: true });
    await page.context().close();
  });

  it("names the reason when the core cannot be loaded", async () => {
    const page = await freshPage();
    const restore = shared.site.refuse(CORE, 404);
    try {
      await page.goto(shared.site.url);
      await page.waitForFunction(() => document.documentElement.dataset.state === "failed");
    } finally {
      restore();
    }
    const view = await startView(page);
    assert.equal(view.frame, false);
    assert.match(view.note, /^The calculator could not start: .+ Reload the page to try again\.$/);
    await page.context().close();
  });

  // Firefox reads the modules and the core beside a page opened from its folder, and the
  // calculator starts there as it does from a web server; Chromium and WebKit refuse a file's
  // modules, and the note says how to open it.
  const STARTS_FROM_ITS_FOLDER = { chromium: false, firefox: true, webkit: false };

  it("says how to open it when opened straight from its folder, where it cannot start", async () => {
    const page = await freshPage();
    await page.goto(pathToFileURL(path.join(siteFolder(), "index.html")).href);
    if (STARTS_FROM_ITS_FOLDER[shared.engine]) {
      await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
      assert.deepEqual(await startView(page), { note: null, frame: true });
      await page.context().close();
      return;
    }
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
