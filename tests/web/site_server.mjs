// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The site served from its folder on 127.0.0.1, and where Debian's chromium is and how it is run,
// for the browser tests and the web benchmarks. Nothing here needs a package from npm, so the
// benchmarks share it while driving chromium with their own install. No browser is downloaded:
// chromium is found on PATH (or named by MADVIK_CHROMIUM).

import { createServer } from "node:http";
import { createSecureServer } from "node:http2";
import { readFile, access } from "node:fs/promises";
import { constants } from "node:fs";
import path from "node:path";
import { gzipSync } from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".jpg": "image/jpeg",
  ".png": "image/png",
  ".webp": "image/webp",
  ".webmanifest": "application/manifest+json",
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

// The flags every run of chromium gets: headless, with the background services off that would
// otherwise knock on a closed network.
export const CHROMIUM_ARGS = ["--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync"];

// What a static host sends compressed to a browser that accepts gzip.
const COMPRESSED = new Set([".html", ".css", ".js", ".wasm", ".webmanifest"]);

// Scripts a test runs before the page's own in an engine whose driver cannot (WebKitWebDriver,
// classic WebDriver only): keyed by a cookie the driver sets, the page's HTML then names the
// script first in its head, from the site's own address, which the page's policy admits.
const PRELUDES = new Map();
const PRELUDE_PATH = "/madvik-test-prelude.js";
const PRELUDE_COOKIE = "madvik-test-prelude";

export function registerPrelude(source) {
  const token = `${PRELUDES.size + 1}-${process.pid}`;
  PRELUDES.set(token, source);
  return { cookie: PRELUDE_COOKIE, token, path: PRELUDE_PATH };
}

// Whether an address is a test's prelude script, which no page of the site asks for itself.
export function isTestPrelude(address) {
  return new URL(address, "http://127.0.0.1").pathname === PRELUDE_PATH;
}

// A phone narrower than a browser's window opens (WebKitGTK's MiniBrowser, 447 px): the page in
// a frame of the phone's size in the top left corner, from the site's own address, so the page's
// media queries, layout and scrolling are those of the phone's screen.
const PHONE_FRAME_PATH = "/madvik-test-phone-frame.html";

export function phoneFrameAddress(url, { width, height }) {
  const address = new URL(PHONE_FRAME_PATH, url);
  address.search = new URLSearchParams({ width, height, page: new URL(url).pathname }).toString();
  return address.href;
}

function phoneFrame(url) {
  const size = (name) => Number.parseInt(url.searchParams.get(name), 10);
  const page = new URL(url.searchParams.get("page") ?? "/", "http://127.0.0.1").pathname;
  return `<!DOCTYPE html><html><head><meta charset="utf-8"><title>phone</title></head>` +
    `<body style="margin: 0; overflow: hidden"><iframe src="${page}" style="display: block; ` +
    `border: 0; width: ${size("width")}px; height: ${size("height")}px"></iframe></body></html>`;
}

function preludeOf(request) {
  const found = new RegExp(`(?:^|; )${PRELUDE_COOKIE}=([^;]+)`).exec(request.headers.cookie ?? "");
  return found ? PRELUDES.get(found[1]) : undefined;
}

// Serves the folder's files and nothing else; the requests are counted for the tests (a test's
// prelude script aside).
// switchTo(folder) serves another build from the same address, as a host does after an update.
// What a slow or broken network does to the page, the same for every engine, whose drivers do
// not all let a test intercept a request: hold(address) keeps that file's answers back until the
// returned function is called, as a slow connection does; refuse(address, status) answers it with
// that status until the returned function is called; unplug() drops every connection as it comes
// (the request is still counted) until plugIn(), as a browser without network sees it.
// With compress, text and WebAssembly go out gzipped; with a certificate ({ key, cert }, PEM),
// over HTTPS and HTTP/2: as a host on the internet sends them.
// With prelude (a script's source), every page served starts with that script.
export async function serveSite(firstFolder = siteFolder(),
  { compress = false, certificate, prelude: everyPagePrelude } = {}) {
  const requests = [];
  let folder = path.resolve(firstFolder);
  const held = new Map();
  const refused = new Map();
  let unplugged = false;
  const serve = async (request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    const prelude = everyPagePrelude ?? preludeOf(request);
    if (url.pathname === PHONE_FRAME_PATH) {
      response.writeHead(200, { "Content-Type": TYPES[".html"], "Cache-Control": "no-store" });
      response.end(phoneFrame(url));
      return;
    }
    if (url.pathname === PRELUDE_PATH) {
      response.writeHead(200, { "Content-Type": TYPES[".js"], "Cache-Control": "no-store" });
      response.end(prelude ?? "");
      return;
    }
    requests.push(url.pathname);
    if (unplugged) {
      request.socket.destroy();
      return;
    }
    if (held.has(url.pathname)) await held.get(url.pathname);
    if (refused.has(url.pathname)) {
      response.writeHead(refused.get(url.pathname)).end();
      return;
    }
    const relative = url.pathname === "/" ? "index.html" : decodeURIComponent(url.pathname).slice(1);
    const file = path.resolve(folder, relative);
    if (!file.startsWith(folder + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      let body = await readFile(file);
      if (prelude !== undefined && relative === "index.html") {
        body = Buffer.from(String(body).replace("<head>",
          `<head>\n<script src="${PRELUDE_PATH}"></script>`));
      }
      const headers = {
        "Content-Type": TYPES[path.extname(file)] ?? "application/octet-stream",
        "Cache-Control": "no-store",
      };
      const gzip = compress && COMPRESSED.has(path.extname(file)) &&
        /\bgzip\b/.test(request.headers["accept-encoding"] ?? "");
      if (gzip) headers["Content-Encoding"] = "gzip";
      response.writeHead(200, headers);
      response.end(gzip ? gzipSync(body, { level: 9 }) : body);
    } catch {
      response.writeHead(404).end();
    }
  };
  const server = certificate ? createSecureServer({ ...certificate, allowHTTP1: true }, serve)
    : createServer(serve);
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  return {
    url: `${certificate ? "https" : "http"}://127.0.0.1:${port}/`,
    requests,
    switchTo: (next) => {
      folder = path.resolve(next);
    },
    hold: (address) => {
      let release;
      held.set(address, new Promise((resolve) => {
        release = resolve;
      }));
      return () => {
        held.delete(address);
        release();
      };
    },
    refuse: (address, status) => {
      refused.set(address, status);
      return () => refused.delete(address);
    },
    unplug: () => {
      unplugged = true;
    },
    plugIn: () => {
      unplugged = false;
    },
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections?.();
    }),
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
