// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Installing the site and using it without network, in a browser that keeps a profile (as an
// installed site has one; the installability check refuses a private context): the manifest is
// accepted with no installability error, the service worker keeps exactly the site's files
// under a name made from their contents, a reload without network still calculates, and a new
// build of the site replaces the kept one. Without network means the site's server drops every
// connection, as the browser sees a network gone; every engine is driven so.

import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { cpSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe, it } from "node:test";
import { engineName, narrowestWidth, openKeptPage } from "./engine.mjs";
import { EVERYDAY } from "./expected_lines.mjs";
import { choose, resultLines, typeInto } from "./page_support.mjs";
import { serveSite, siteFolder } from "./site_server.mjs";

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

async function openReady(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
  return page;
}

const pause = () => new Promise((resolve) => setTimeout(resolve, 50));

// The names of the caches the site keeps once one of them is the given one, or (without a name)
// once the worker controls the page and keeps any; after 20 s without, the test fails.
async function untilKept(page, name = null) {
  for (const started = Date.now(); Date.now() - started < 20000;) {
    const state = await page.evaluate(async () => ({
      controlled: navigator.serviceWorker.controller !== null, names: await caches.keys() }));
    const done = name === null ? state.names.length > 0 : state.names.includes(name);
    if (state.controlled && done) return state.names;
    await pause();
  }
  throw new Error(`no worker kept ${name ?? "the site"}`);
}

async function untilKeptAlone(page, name) {
  for (const started = Date.now(); Date.now() - started < 20000;) {
    const names = await untilKept(page, name);
    if (names.length === 1) return names;
    await pause();
  }
  throw new Error(`the old cache stayed beside ${name}`);
}

async function goEveryday(page) {
  await typeInto(page, "Edit2", "17");
  await typeInto(page, "Edit1", "80");
  for (const option of ["RadioButton2", "RadioButton5", "RadioButton8"]) await choose(page, option);
  await page.click("#Button1");
  return resultLines(page);
}

const clearCaption = (page) => page.evaluate(() => document.getElementById("Button2").textContent);

// A PNG's width and height, from its header.
const pngSize = (bytes) => `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;

// The manifest as the page links it, read as Chromium's installability check reads it: a name,
// a standalone display, a start and a scope within the site, and icons of 192 and 512 px for any
// use, each served as the type and size it is named with. Problems, none when it installs.
async function manifestProblems(page) {
  const address = await page.evaluate(() => document.querySelector('link[rel="manifest"]')?.href);
  if (!address) return ["the page links no manifest"];
  const response = await fetch(address);
  if (!response.ok) return [`the manifest answers ${response.status}`];
  const manifest = await response.json();
  const site = new URL(".", address).href;
  const problems = [];
  if (!manifest.name || !manifest.short_name) problems.push("no name");
  if (manifest.display !== "standalone") problems.push(`display ${manifest.display}`);
  for (const member of ["start_url", "scope"]) {
    if (!new URL(manifest[member] ?? "", address).href.startsWith(site)) {
      problems.push(`${member} outside the site`);
    }
  }
  for (const icon of manifest.icons ?? []) {
    const answer = await fetch(new URL(icon.src, address));
    const bytes = Buffer.from(await answer.arrayBuffer());
    if (!answer.ok || icon.type !== "image/png" || pngSize(bytes) !== icon.sizes) {
      problems.push(`icon ${icon.src} is not a ${icon.sizes} ${icon.type}`);
    }
  }
  for (const size of ["192x192", "512x512"]) {
    if (!(manifest.icons ?? []).some((icon) => icon.sizes === size && icon.purpose === "any")) {
      problems.push(`no ${size} icon for any use`);
    }
  }
  return problems;
}

// Without network for the time of the steps: the server drops every connection. What the steps
// asked of the server, the browser's own look for a new worker aside.
async function withoutNetwork(site, steps) {
  const asked = site.requests.length;
  site.unplug();
  try {
    await steps();
  } finally {
    site.plugIn();
  }
  return site.requests.slice(asked).filter((address) => address !== `/${WORKER}`);
}

describe("installing the site and using it offline", () => {
  let site;
  let page;
  before(async () => {
    site = await serveSite();
    const profile = path.join(scratch, "profile");
    rmSync(profile, { recursive: true, force: true });
    mkdirSync(profile, { recursive: true });
    // A phone's screen, or the narrowest the engine's window gives.
    page = await openKeptPage({ profile, locale: "de-DE",
      width: Math.max(390, narrowestWidth()), height: 844 });
  });
  after(async () => {
    await page?.close();
    await site?.close();
    rmSync(scratch, { recursive: true, force: true });
  });

  it("the worker keeps exactly the site's files under the name their contents give", () => {
    const folder = siteFolder();
    assert.deepEqual(workerFacts(folder), { cacheName: cacheNameOf(folder),
      files: siteFiles(folder) });
  });

  // Only Chromium's DevTools protocol tells whether the browser would install the site; in
  // Firefox and WebKit, whose drivers cannot ask, the manifest is read as that check reads it,
  // which Chromium's answer is checked against too.
  it("the manifest is accepted, with no installability error", async () => {
    await openReady(page, site.url);
    await untilKept(page);
    assert.deepEqual(await manifestProblems(page), []);
    if (engineName() !== "chromium") return;
    const session = await page.context().newCDPSession(page);
    const { errors, data } = await session.send("Page.getAppManifest");
    assert.deepEqual(errors, []);
    assert.equal(JSON.parse(data).display, "standalone");
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    await session.detach();
  });

  it("a reload without network opens the calculator and calculates", async () => {
    await openReady(page, site.url);
    const kept = await untilKept(page);
    assert.deepEqual(kept, [workerFacts(siteFolder()).cacheName]);
    const asked = await withoutNetwork(site, async () => {
      await page.reload();
      await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
      assert.deepEqual(await goEveryday(page), EVERYDAY);
    });
    // Nothing was asked of the server: every file came from the worker's cache.
    assert.deepEqual(asked, []);
  });

  it("a new build replaces the kept one and drops its cache", async () => {
    const first = workerFacts(siteFolder()).cacheName;
    await openReady(page, site.url);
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
    assert.equal(await clearCaption(page), "Clear it");
    // And the new build, too, is there without network.
    const asked = await withoutNetwork(site, async () => {
      await page.reload();
      await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
      assert.equal(await clearCaption(page), "Clear it");
    });
    assert.deepEqual(asked, []);
  });
});
