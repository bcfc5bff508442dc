// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// What the first answer waits for longest is set going as soon as the page arrives, not once
// everything before it in the page's order has come: the core's WebAssembly is asked for while
// the core's loader or the stylesheet is still on its way, as over a slow connection. The server
// holds that file back until what the row awaits has happened, then lets the page start.
// The browser's number format, which the first Go needs, is asked for before the page is ready.

import assert from "node:assert/strict";
import { before, describe, it } from "node:test";
import { useSite } from "./page_support.mjs";

const PATIENCE_MS = 20000;

// Whether the server has been asked for a file.
const asked = (file) => ({ site }) => site.requests.includes(file);

const HEAD_START = [
  { tag: "the core's WebAssembly, while the core's loader is on its way", held: "/madvik.js",
    started: asked("/madvik.wasm") },
  { tag: "the core's WebAssembly, while the page's own module is on its way", held: "/page.js",
    started: asked("/madvik.wasm") },
  { tag: "the core's WebAssembly, while the stylesheet is on its way", held: "/madvik.css",
    started: asked("/madvik.wasm") },
];

// Counts the number formats the page makes, and notes whether the page had said it was ready
// when it asked for the first.
function countNumberFormats() {
  const Made = Intl.NumberFormat;
  window.numberFormats = [];
  Intl.NumberFormat = new Proxy(Made, {
    construct(target, args) {
      window.numberFormats.push(document.documentElement.dataset.state ?? "starting");
      return Reflect.construct(target, args);
    },
  });
}

async function until(condition, what) {
  const deadline = Date.now() + PATIENCE_MS;
  while (!await condition()) {
    if (Date.now() > deadline) throw new Error(`never came: ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

describe("the head start", () => {
  const shared = useSite();
  // The first page a fresh WebKitGTK browser opens asks for nothing a script fetches before the
  // page's own scripts have all come; its later pages do not wait so. Each row opens a page after
  // that first one, in every engine alike.
  before(async () => {
    const page = await shared.open("de-DE");
    await page.close();
  });

  for (const row of HEAD_START) {
    it(`sets going ${row.tag}`, async () => {
      const page = await shared.layer.newPage({ locale: "de-DE" });
      const arrive = shared.site.hold(row.held);
      // Not waited for while the file is held: WebKit's driver answers no command before the
      // page has loaded, which the held file keeps it from.
      const opening = page.goto(shared.site.url, { waitUntil: "commit" });
      opening.catch(() => {});
      try {
        await until(() => row.started({ site: shared.site, page }), row.tag);
      } finally {
        arrive();
      }
      await opening;
      await page.waitUntilReady();
      await page.close();
    });
  }

  // The first Go needs the decimal separator, and the browser is slow to give the first number
  // format: the page asks for one before it says it is ready, so the first Go finds it quick.
  it("asks for a number format before it is ready", async () => {
    const page = await shared.open("de-DE", { initScripts: [{ script: countNumberFormats }] });
    const asked = await page.evaluate(() => window.numberFormats);
    assert.ok(asked.length > 0 && asked[0] === "starting", `asked when: ${asked.join(" ")}`);
    await page.close();
  });
});
