// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// A first visit asks the server for each of the page's files once, in every engine, whatever the
// host says about caching: a file asked for twice is bytes a phone pays for twice. The worker,
// registered once the page has started, then fetches the site afresh for its own cache, so that
// what it keeps matches its name; that is counted apart.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { useSite } from "./page_support.mjs";

// The server's requests before the worker's script: the page's own, since the worker is
// registered only once the page has started.
function pageRequests(requests) {
  const worker = requests.indexOf("/service_worker.js");
  return worker === -1 ? requests : requests.slice(0, worker);
}

describe("a first visit", () => {
  const site = useSite();

  it("asks for each of the page's files once", async () => {
    const page = await site.open("en-US");
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const asked = pageRequests(site.site.requests);
    assert.ok(asked.includes("/madvik.wasm") && asked.includes("/page.js"), asked.join(" "));
    assert.deepEqual(asked.filter((file, at) => asked.indexOf(file) !== at), [],
      `asked: ${asked.join(" ")}`);
    await page.close();
  });
});
