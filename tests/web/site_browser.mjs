// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The site served from its folder on 127.0.0.1 and Debian's chromium driven by Playwright, for
// the browser tests and the web benchmark. No browser is downloaded: chromium is found on PATH
// (or named by MADVIK_CHROMIUM).

import { createServer } from "node:http";
import { readFile, access } from "node:fs/promises";
import { constants } from "node:fs";
import path from "node:path";
import { chromium } from "playwright-core";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".jpg": "image/jpeg",
  ".png": "image/png",
  ".woff2": "font/woff2",
};

// The twelve result lines, top to bottom: eight proportions, then four energy lines.
export const RESULT_LINES = ["label3", "Label4", "Label14", "Label15", "Label16", "Label17",
  "Label18", "Label19", "Label6", "Label8", "Label9", "Label10"];

export function siteFolder() {
  const folder = process.env.MADVIK_SITE_DIR;
  if (!folder) throw new Error("MADVIK_SITE_DIR names no site folder");
  return path.resolve(folder);
}

// Serves the folder's files and nothing else; the requests are counted for the tests.
export async function serveSite(folder = siteFolder()) {
  const requests = [];
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    requests.push(url.pathname);
    const relative = url.pathname === "/" ? "index.html" : decodeURIComponent(url.pathname).slice(1);
    const file = path.resolve(folder, relative);
    if (!file.startsWith(folder + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        "Content-Type": TYPES[path.extname(file)] ?? "application/octet-stream",
        "Cache-Control": "no-store",
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    requests,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

async function isExecutable(file) {
  try {
    await access(file, constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

export async function findChromium() {
  if (process.env.MADVIK_CHROMIUM) return process.env.MADVIK_CHROMIUM;
  for (const folder of (process.env.PATH ?? "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(folder, name);
      if (await isExecutable(candidate)) return candidate;
    }
  }
  throw new Error("no chromium on PATH (Debian package chromium); MADVIK_CHROMIUM may name one");
}

// Headless, with the background services off that would otherwise knock on a closed network.
export async function launchBrowser() {
  return chromium.launch({
    executablePath: await findChromium(),
    headless: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
}

// A fresh page in the given browser language, opened on the site and ready for a Go.
export async function openPage(browser, siteUrl, locale = "en-US") {
  const context = await browser.newContext({ locale, viewport: { width: 800, height: 600 } });
  const page = await context.newPage();
  await page.goto(siteUrl);
  await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
  return { context, page };
}

// An init script for a page context: the moment the page says it is ready, it types the everyday
// inputs (wrist 17, weight 80, Active, Normally, Dump) straight into the controls and presses Go,
// then keeps the twelve lines as window.linesAtReady and marks "first-go-answered". Passed to
// addInitScript with RESULT_LINES, so it must use nothing from outside itself.
export function goTheMomentThePageIsReady(lineIds) {
  new MutationObserver((changes, observer) => {
    if (document.documentElement.dataset.state !== "ready") return;
    observer.disconnect();
    document.getElementById("Edit2").value = "17";
    document.getElementById("Edit1").value = "80";
    for (const option of ["RadioButton2", "RadioButton5", "RadioButton8"]) {
      document.getElementById(option).click();
    }
    document.getElementById("Button1").click();
    window.linesAtReady = lineIds.map((id) => document.getElementById(id).textContent);
    performance.mark("first-go-answered");
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ["data-state"] });
}
