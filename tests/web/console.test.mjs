// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The browser's console stays silent: no error and no warning while the page loads, after a Go,
// with an error box open and closed, and once reloaded offline from what its worker kept. A
// message there is what a user who opens the console sees, and usually a fault of the page (a
// policy the engine does not read, a preload the page never uses, a script error).

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { EVERYDAY } from "./expected_lines.mjs";
import { choose, closeErrorBox, resultLines, typeInto, useSite } from "./page_support.mjs";
import { serveSite } from "./site_server.mjs";
import { webkitFirstVisitConsole } from "./engine.mjs";

// What the console held at each step; a step with messages names them.
function silent(page, step) {
  return { step, messages: page.errorsAndWarnings(), scriptErrors: [...page.scriptErrors] };
}

const quiet = (step) => ({ step, messages: [], scriptErrors: [] });

// Asked again and again, as the answer comes from a promise no engine's wait takes.
async function untilWorkerKeepsSite(page) {
  for (const started = Date.now(); Date.now() - started < 20000;) {
    const kept = await page.evaluate(async () =>
      navigator.serviceWorker.controller !== null && (await caches.keys()).length > 0);
    if (kept) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error("no worker kept the site");
}

describe("the console", () => {
  const site = useSite();

  it("holds no error or warning on load, on Go and on an error box", async () => {
    const page = await site.open("de-DE");
    await page.settle();
    assert.deepEqual(silent(page, "load"), quiet("load"));

    await typeInto(page, "Edit2", "17");
    await typeInto(page, "Edit1", "80");
    for (const option of ["RadioButton2", "RadioButton5", "RadioButton8"]) await choose(page, option);
    await page.click("#Button1");
    assert.deepEqual(await resultLines(page), EVERYDAY);
    await page.settle();
    assert.deepEqual(silent(page, "Go"), quiet("Go"));

    await typeInto(page, "Edit1", "");
    await page.click("#Button1");
    const box = await closeErrorBox(page);
    assert.equal(box?.caption, "madvik");
    await page.settle();
    assert.deepEqual(silent(page, "error box"), quiet("error box"));
    await page.close();
  });

  // The engine's own messages too (a directive of the policy it does not read, a preload it finds
  // unused), up to the moment the worker keeps the site. WebKitWebDriver hears no console, so in
  // WebKit the page opens in a MiniBrowser of its own, which writes its console on its output.
  it("holds none on a first visit, the engine's own messages included", async () => {
    if (site.engine === "webkit") {
      assert.deepEqual(await webkitFirstVisitConsole((prelude) => serveSite(undefined, { prelude }),
        "de-DE"), []);
      return;
    }
    const own = await serveSite();
    const page = await site.layer.newPage({ locale: "de-DE" });
    try {
      await page.goto(own.url);
      await page.waitUntilReady();
      await untilWorkerKeepsSite(page);
      await page.settle();
      assert.deepEqual(silent(page, "first visit"), quiet("first visit"));
    } finally {
      await page.close();
      await own.close();
    }
  });

  // The worker keeps the site once the page has loaded; with the server gone, a reload is served
  // from what it kept, and Go works there as before.
  it("holds none on a reload offline", async () => {
    const own = await serveSite();
    const page = await site.layer.newPage({ locale: "de-DE" });
    try {
      await page.goto(own.url);
      await page.waitUntilReady();
      await untilWorkerKeepsSite(page);
      await page.settle();
      assert.deepEqual(silent(page, "first visit"), quiet("first visit"));
      await own.close();
      await page.reload();
      await page.waitUntilReady();
      await typeInto(page, "Edit2", "17");
      await typeInto(page, "Edit1", "80");
      for (const option of ["RadioButton2", "RadioButton5", "RadioButton8"]) {
        await choose(page, option);
      }
      await page.click("#Button1");
      assert.deepEqual(await resultLines(page), EVERYDAY);
      await page.settle();
      assert.deepEqual(silent(page, "offline"), quiet("offline"));
    } finally {
      await page.close();
      await own.close();
    }
  });

  // The check itself hears what it must: a warning and an error the page's script writes, and an
  // error the script throws, in every engine.
  it("hears a warning, an error and a script error", async () => {
    const page = await site.open("en-US");
    await page.evaluate(() => {
      console.warn("a warning of the test");
      console.error("an error of the test");
      setTimeout(() => {
        throw new Error("thrown by the test");
      }, 0);
    });
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
    await page.settle();
    const heard = silent(page, "told");
    assert.ok(heard.messages.some((message) => /^warn(ing)?: a warning of the test$/.test(message)),
      heard.messages.join("\n"));
    assert.ok(heard.messages.some((message) => /^error: an error of the test$/.test(message)),
      heard.messages.join("\n"));
    assert.ok(heard.scriptErrors.some((message) => /thrown by the test/.test(message)),
      heard.scriptErrors.join("\n"));
    await page.close();
  });
});
