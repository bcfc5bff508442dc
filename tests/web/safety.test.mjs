// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Screen readers and safety: no axe-core violation in any state of the page, a policy that admits
// the site's own files only, nothing fetched from elsewhere, and no inline script or style.

import assert from "node:assert/strict";
import { readFile, readdir } from "node:fs/promises";
import { createRequire } from "node:module";
import path from "node:path";
import { describe, it } from "node:test";
import { isTestPrelude, siteFolder } from "./site_server.mjs";
import { choose, typeInto, useSite } from "./page_support.mjs";

const require = createRequire(import.meta.url);
const axeSource = await readFile(require.resolve("axe-core/axe.min.js"), "utf8");

async function axeViolations(page) {
  // Evaluated through the debugging protocol, which the page's policy does not govern.
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const results = await window.axe.run(document);
    return results.violations.map((violation) =>
      `${violation.id}: ${violation.nodes.map((node) => node.target.join(" ")).join(", ")}`);
  });
}

const STATES = [
  { tag: "as it opens", steps: async () => {} },
  { tag: "after a Go", steps: async (page) => {
    await typeInto(page, "Edit2", "17");
    await typeInto(page, "Edit1", "80");
    for (const option of ["RadioButton2", "RadioButton5", "RadioButton8"]) await choose(page, option);
    await page.click("#Button1");
  } },
  { tag: "with the menu open", steps: async (page) => {
    await page.click("#N1");
  } },
  { tag: "with the error box open", steps: async (page) => {
    await page.click("#Button1");
  } },
];

// Each kind of fetch with what the page's policy must allow it.
const ALLOWED = {
  "script-src": "'self' 'wasm-unsafe-eval'", "style-src": "'self'", "img-src": "'self'",
  "font-src": "'self'", "connect-src": "'self'", "worker-src": "'self'",
  "manifest-src": "'self'", "media-src": "'none'", "object-src": "'none'",
  "frame-src": "'none'", "child-src": "'none'", "fenced-frame-src": "'none'",
};
// The directives a browser reads in turn where a kind's own directive is not named, before
// default-src.
const FALLBACKS = { "worker-src": ["child-src", "script-src"], "frame-src": ["child-src"],
  "fenced-frame-src": ["frame-src", "child-src"] };

describe("screen readers and safety", () => {
  const site = useSite();

  for (const state of STATES) {
    it(`no axe-core violation ${state.tag}`, async () => {
      const page = await site.open();
      await state.steps(page);
      assert.deepEqual(await axeViolations(page), []);
      await page.context().close();
    });
  }

  it("loads with no policy violation and asks for the site's own files only", async () => {
    const page = await site.open();
    const asked = [];
    page.onRequest?.((url) => asked.push(url));
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
    // WebKitWebDriver reports no requests: there the page's resource timing names what it
    // fetched, the page itself first.
    if (page.onRequest === undefined) {
      asked.push(...(await page.evaluate(() => [location.href,
        ...performance.getEntriesByType("resource").map((entry) => entry.name)]))
        .filter((url) => !isTestPrelude(url)));
    }
    assert.deepEqual(await page.evaluate(() => window.policyViolations), []);
    assert.ok(asked.length > 0);
    assert.deepEqual(asked.filter((url) => !url.startsWith(site.site.url)), []);
    // Each file once: what the page preloads is what it then uses.
    assert.deepEqual(asked.filter((url, at) => asked.indexOf(url) !== at), []);
    // Every module the page runs is named in its head, preloaded or as a script of its own, so
    // none waits for the module importing it to arrive before it is asked for.
    const preloaded = await page.evaluate(() => [...new Set([
      ...[...document.querySelectorAll('link[rel="modulepreload"]')].map((link) => link.href),
      ...[...document.querySelectorAll('head script[type="module"]')].map((script) => script.src),
    ])].sort());
    // (The worker's own script, which WebKit's resource timing lists when the browser checks it
    // for an update, is no module of the page.)
    const modules = asked.filter((url) => url.endsWith(".js") && !url.endsWith("/service_worker.js"));
    assert.deepEqual(modules.sort(), preloaded);
    // The fonts shipped with the site are the ones the window's text is drawn in.
    const fonts = await page.evaluate(async () => {
      await document.fonts.ready;
      return [...document.fonts].filter((face) => face.status === "loaded")
        // Firefox gives the family name in quotes.
        .map((face) => `${face.family.replace(/^"(.*)"$/, "$1")} ${face.weight}`).sort();
    });
    assert.deepEqual(fonts, ["Madvik Sans bold", "Madvik Sans normal"]);
    await page.context().close();
  });

  it("the policy admits nothing but the site's own files", async () => {
    const html = await readFile(path.join(siteFolder(), "index.html"), "utf8");
    const policy = html.match(/http-equiv="Content-Security-Policy" content="([^"]*)"/)[1];
    const sources = policy.split(";").flatMap((directive) => directive.trim().split(/\s+/).slice(1));
    assert.deepEqual([...new Set(sources)].sort(), ["'none'", "'self'", "'wasm-unsafe-eval'"]);
    // What each kind of fetch is allowed, by the directive that governs it where its own is not
    // named: the site's own files for what the page asks for, nothing for every other kind.
    const directives = new Map(policy.split(";").map((part) => part.trim().split(/\s+/))
      .map(([name, ...values]) => [name, values.join(" ")]));
    const governing = (kind) => [kind, ...(FALLBACKS[kind] ?? []), "default-src"]
      .find((name) => directives.has(name));
    assert.deepEqual(Object.fromEntries(Object.keys(ALLOWED).map((kind) =>
      [kind, directives.get(governing(kind))])), ALLOWED);
    // No script or style is written into the page itself.
    assert.doesNotMatch(html, /<script(?![^>]*\bsrc=)[^>]*>/);
    assert.doesNotMatch(html, /\sstyle=|<style|\son[a-z]+=/i);
  });

  it("an inline script is refused by the policy", async () => {
    const page = await site.open();
    const ran = await page.evaluate(() => {
      window.inlineRan = false;
      const script = document.createElement("script");
      script.textContent = "window.inlineRan = true";
      document.body.append(script);
      return window.inlineRan;
    });
    assert.equal(ran, false);
    assert.equal((await page.evaluate(() => window.policyViolations)).length, 1);
    await page.context().close();
  });

  it("the site folder holds the page's own files and nothing else", async () => {
    const files = (await readdir(siteFolder(), { recursive: true })).sort();
    assert.deepEqual(files, ["banner-2x.webp", "banner.jpg", "browser_locale.js", "error_box.js",
      "fonts", "fonts/DejaVuSansCondensed-Bold.woff2", "fonts/DejaVuSansCondensed.woff2",
      "form.js", "head_start.js", "icon-192.png", "icon-512.png", "icon-maskable-512.png",
      "index.html", "keys.js", "madvik.css", "madvik.js", "madvik.png", "madvik.wasm",
      "manifest.webmanifest", "menu_bar.js", "page.js", "phone.js", "service_worker.js"]);
  });
});
