// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Installing the site and using it without network, in a browser that keeps a profile (as an
// installed site has one; the installability check refuses a private context): the manifest is
// accepted with no installability error, the service worker keeps exactly the site's files
// under a name made from their contents, a reload without network still calculates, and a new
// build of the site replaces the kept one.

import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { cpSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe, it } from "node:test";
import { EVERYDAY } from "./expected_lines.mjs";
import { resultLines } from "./page_support.mjs";
import { launchKeepingProfile, serveSite, siteFolder } from "./site_browser.mjs";

const WORKER = "service_worker.js";

// Profiles and the second build live in the build tree, never in the home folder.
const scratch = process.env.MADVIK_BROWSER_PROFILES ??
  path.join(siteFolder(), "..", "..", "browser-profiles");

// Every file of a site folder but the worker, by its address in the site.
function siteFiles(folder) {
  return readdirSync(folder, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile())
    .map((entry) => path.relative(folder, path.join(entry.parentPath ?? entry.path, entry.name))
      .split(path.sep).join("/"))
    .filter((address) => address !== WORKER)
    .sort();
}

// The cache name the contents give: the SHA-256 of the sha256sum listing of the files, sorted.
function cacheNameOf(folder) {
  const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");
  const listing = siteFiles(folder).map((address) =>
    `${sha256(readFileSync(path.join(folder, address)))}  ${address}\n`).join("");
  return `madvik-${sha256(listing).slice(0, 16)}`;
}

function workerFacts(folder) {
  const worker = readFileSync(path.join(folder, WORKER), "utf8");
  return {
    cacheName: JSON.parse(worker.match(/const CACHE_NAME = ("[^"]*");/)[1]),
    files: JSON.parse(worker.match(/const SITE_FILES = (\[[^\]]*\]);/)[1]),
  };
}

// A second build, as a changed window definition would give: the same site with one caption
// changed, and the worker that build would write.
function nextBuild(folder, into) {
  rmSync(into, { recursive: true, force: true });
  cpSync(folder, into, { recursive: true });
  const page = path.join(into, "index.html");
  writeFileSync(page, readFileSync(page, "utf8").replace(">Clear</button>", ">Clear it</button>"));
  const worker = path.join(into, WORKER);
  writeFileSync(worker, readFileSync(worker, "utf8").replace(/const CACHE_NAME = "[^"]*";/,
    `const CACHE_NAME = "${cacheNameOf(into)}";`));
  return into;
}

async function openReady(context, url) {
  const page = context.pages()[0] ?? await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
  return page;
}

// The names of the caches the site keeps once one of them is the given one, or (without a name)
// once the worker controls the page and keeps any; after 20 s without, the test fails.
async function untilKept(page, name = null) {
  for (const started = Date.now(); Date.now() - started < 20000;) {
    const state = await page.evaluate(async () => ({
      controlled: navigator.serviceWorker.controller !== null, names: await caches.keys() }));
    const done = name === null ? state.names.length > 0 : state.names.includes(name);
    if (state.controlled && done) return state.names;
    await page.waitForTimeout(50);
  }
  throw new Error(`no worker kept ${name ?? "the site"}`);
}

async function untilKeptAlone(page, name) {
  for (const started = Date.now(); Date.now() - started < 20000;) {
    const names = await untilKept(page, name);
    if (names.length === 1) return names;
    await page.waitForTimeout(50);
  }
  throw new Error(`the old cache stayed beside ${name}`);
}

async function goEveryday(page) {
  await page.fill("#Edit2", "17");
  await page.fill("#Edit1", "80");
  for (const option of ["RadioButton2", "RadioButton5", "RadioButton8"]) {
    await page.click(`label[for="${option}"]`);
  }
  await page.click("#Button1");
  return resultLines(page);
}

describe("installing the site and using it offline", () => {
  let site;
  let context;
  let profile;
  before(async () => {
    site = await serveSite();
    profile = path.join(scratch, "profile");
    rmSync(profile, { recursive: true, force: true });
    mkdirSync(profile, { recursive: true });
    context = await launchKeepingProfile(profile, { locale: "de-DE",
      viewport: { width: 390, height: 844 } });
  });
  after(async () => {
    await context?.close();
    await site?.close();
    rmSync(scratch, { recursive: true, force: true });
  });

  it("the worker keeps exactly the site's files under the name their contents give", () => {
    const folder = siteFolder();
    assert.deepEqual(workerFacts(folder), { cacheName: cacheNameOf(folder),
      files: siteFiles(folder) });
  });

  it("the manifest is accepted, with no installability error", async () => {
    const page = await openReady(context, site.url);
    await untilKept(page);
    const session = await context.newCDPSession(page);
    const { errors, data } = await session.send("Page.getAppManifest");
    assert.deepEqual(errors, []);
    assert.equal(JSON.parse(data).display, "standalone");
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    await session.detach();
  });

  it("a reload without network opens the calculator and calculates", async () => {
    const page = await openReady(context, site.url);
    const kept = await untilKept(page);
    assert.deepEqual(kept, [workerFacts(siteFolder()).cacheName]);
    const asked = site.requests.length;
    await context.setOffline(true);
    try {
      await page.reload();
      await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
      assert.deepEqual(await goEveryday(page), EVERYDAY);
      // Nothing reached the server: every file came from the worker's cache.
      assert.deepEqual(site.requests.slice(asked), []);
    } finally {
      await context.setOffline(false);
    }
  });

  it("a new build replaces the kept one and drops its cache", async () => {
    const first = workerFacts(siteFolder()).cacheName;
    const page = await openReady(context, site.url);
    assert.deepEqual(await untilKept(page), [first]);
    const next = nextBuild(siteFolder(), path.join(scratch, "next-build"));
    const second = workerFacts(next).cacheName;
    assert.notEqual(second, first);
    site.switchTo(next);
    // The browser looks for a new worker on each visit; the new one takes over once it has
    // fetched the new build.
    await page.reload();
    // The old cache goes once the new worker has taken over.
    assert.deepEqual(await untilKeptAlone(page, second), [second]);
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
    assert.equal(await page.textContent("#Button2"), "Clear it");
    // And the new build, too, is there without network.
    await context.setOffline(true);
    try {
      await page.reload();
      await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
      assert.equal(await page.textContent("#Button2"), "Clear it");
    } finally {
      await context.setOffline(false);
    }
  });
});
