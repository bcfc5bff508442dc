// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The three browser engines people open the page in, behind one small set of steps the tests
// take: open a page in a browser language and window size, type, press keys, click, evaluate a
// function in the page, take a screenshot, and read every console message and script error.
//   chromium  Debian's chromium, headless, driven by Playwright over the DevTools protocol
//   firefox   Debian's Firefox ESR, headless, driven by Puppeteer over WebDriver BiDi
//   webkit    Debian's WebKitGTK MiniBrowser on a virtual X display (Xvfb), driven by Selenium
//             through WebKitWebDriver, which speaks classic WebDriver only
// MADVIK_BROWSER_ENGINE names the engine (chromium when unset). No browser is downloaded: each is
// the one Debian installs.

import { spawn } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { decodePng, encodePng } from "./pixels.mjs";
import { CHROMIUM_ARGS, findChromium, phoneFrameAddress, registerPrelude } from "./site_server.mjs";

export const ENGINES = ["chromium", "firefox", "webkit"];

export function engineName() {
  const name = process.env.MADVIK_BROWSER_ENGINE ?? "chromium";
  if (!ENGINES.includes(name)) throw new Error(`MADVIK_BROWSER_ENGINE: no engine ${name}`);
  return name;
}

const FIREFOX = process.env.MADVIK_FIREFOX ?? "/usr/bin/firefox-esr";
const WEBKIT_DRIVER = process.env.MADVIK_WEBKIT_DRIVER ?? "/usr/bin/WebKitWebDriver";
const MINIBROWSER = process.env.MADVIK_MINIBROWSER ??
  "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const XVFB = process.env.MADVIK_XVFB ?? "/usr/bin/Xvfb";

// How long a step waits for the page to reach a state: far longer than any engine needs, so
// that a page that never gets there fails rather than hangs.
const PATIENCE_MS = 20000;

export async function launchEngine(name = engineName()) {
  if (name === "chromium") return launchChromium();
  if (name === "firefox") return launchFirefox();
  return launchWebKit();
}

// The narrowest view each engine's window gives: WebKitGTK's MiniBrowser opens none narrower than
// 447 px; the others take any phone's width.
export function narrowestWidth(name = engineName()) {
  return name === "webkit" ? 447 : 0;
}

// What a test cannot have an engine do, and why that says nothing of the page; null where the
// engine can. A page opened narrower than its window allows lies in a frame of that width
// (WebKit's MiniBrowser), where the page's media queries, layout and scrolling are the frame's.
const LACKS = {
  "forced colours": { webkit: "WebKitGTK has no forced colours mode: no setting, theme or " +
    "driver call makes (forced-colors: active) match, so its users always see the page's own " +
    "colours" },
  "pinch zoom": {
    firefox: "desktop Firefox does not zoom the visual viewport, and WebDriver BiDi has no " +
      "pinch, so visualViewport.scale stays 1 there",
    webkit: "WebKitGTK's MiniBrowser does not zoom the visual viewport, and WebKitWebDriver has " +
      "no pinch, so visualViewport.scale stays 1 there" },
};

export function engineLacks(feature, name = engineName()) {
  if (!(feature in LACKS)) throw new Error(`no engine feature ${feature}`);
  return LACKS[feature][name] ?? null;
}

// A page in a browser of its own that keeps what the site stores ({ profile }, a folder in the
// build tree, with locale, width and height), as an installed site has it: Chromium refuses to
// install from a private context. The page's close ends that browser.
export async function openKeptPage(options, name = engineName()) {
  if (name === "chromium") return ChromiumPage.openKept(options);
  if (name === "firefox") return openKeptFirefoxPage(options);
  // Under WebKitWebDriver the MiniBrowser keeps what a site stores (its worker, its caches) in
  // memory for as long as its session lasts, and no longer: the kept page is one session, the
  // profile folder unused.
  const { profile, ...rest } = options;
  return WebKitPage.open(rest);
}

// ---------------------------------------------------------------------------------------------
// What every engine's page shares: waiting for a state, and the steps built on evaluate.

class PageSteps {
  constructor(engine) {
    this.engine = engine;
    // { type: "error" | "warning" | ..., text } for every console message of the page, and the
    // message of every uncaught script error.
    this.consoleMessages = [];
    this.scriptErrors = [];
  }

  context() { return { close: () => this.close() }; }

  get keyboard() {
    return { press: (chord) => this.press(chord), insertText: (text) => this.type(text),
      type: (text) => this.type(text) };
  }

  get mouse() { return { click: (x, y) => this.clickAt(x, y) }; }

  locator(selector) {
    return {
      count: () => this.count(selector),
      boundingBox: () => this.boundingBox(selector),
      isVisible: () => this.isVisible(selector),
      isHidden: async () => !(await this.isVisible(selector)),
    };
  }

  async isVisible(selector) {
    return this.evaluate((found) => {
      const element = document.querySelector(found);
      return element !== null && element.checkVisibility({ visibilityProperty: true }) &&
        element.getClientRects().length > 0;
    }, selector);
  }

  async waitForFunction(predicate, argument) {
    const deadline = Date.now() + PATIENCE_MS;
    for (;;) {
      if (await this.evaluate(predicate, argument)) return;
      if (Date.now() > deadline) throw new Error(`the page never reached ${predicate}`);
      await new Promise((resolve) => setTimeout(resolve, 25));
    }
  }

  // Until the page's document is the one at that address (a navigation has committed).
  async untilAt(url) {
    const deadline = Date.now() + PATIENCE_MS;
    for (;;) {
      // Asked while the document changes, the engine may answer with an error.
      const at = await this.evaluate(() => location.href).catch(() => null);
      if (at === url) return;
      if (Date.now() > deadline) throw new Error(`the page never reached ${url}`);
      await new Promise((resolve) => setTimeout(resolve, 25));
    }
  }

  async untilClosed() {
    const deadline = Date.now() + PATIENCE_MS;
    while (!(await this.isClosed())) {
      if (Date.now() > deadline) throw new Error("the page never closed");
      await new Promise((resolve) => setTimeout(resolve, 25));
    }
  }

  async waitUntilReady() {
    await this.waitForFunction(() => document.documentElement.dataset.state === "ready");
  }

  async getAttribute(selector, name) {
    return this.evaluate(([found, attribute]) =>
      document.querySelector(found).getAttribute(attribute), [selector, name]);
  }

  async count(selector) {
    return this.evaluate((found) => document.querySelectorAll(found).length, selector);
  }

  async boundingBox(selector) {
    return this.evaluate((found) => {
      const box = document.querySelector(found).getBoundingClientRect();
      return { x: box.x, y: box.y, width: box.width, height: box.height };
    }, selector);
  }

  // The console messages a user would see flagged in the browser's console.
  errorsAndWarnings() {
    return this.consoleMessages.filter((message) => /^(error|warn|warning|assert)$/.test(message.type))
      .map((message) => `${message.type}: ${message.text}`);
  }

  // Lets the page's own tasks run (a focus moved back, a message logged) before a check.
  async settle() {
    await this.evaluate(() => new Promise((resolve) =>
      requestAnimationFrame(() => setTimeout(resolve, 0))));
  }
}

// A screenshot without the caret, which blinks, so two pictures differ only where the page
// changed (Playwright leaves it out of its own). Set through the element's style object, which
// the page's content policy allows.
async function hidingCaret(page, shoot) {
  await page.evaluate(() => {
    const field = document.activeElement;
    window.madvikCaretHidden = field?.matches("input, textarea") ? field : null;
    window.madvikCaretHidden?.style.setProperty("caret-color", "transparent");
  });
  try {
    return await shoot();
  } finally {
    await page.evaluate(() => window.madvikCaretHidden?.style.removeProperty("caret-color"));
  }
}

// The part of a decoded picture in the rectangle, its pixels rounded outwards.
function cutOut(picture, { x, y, width, height }) {
  const left = Math.max(0, Math.floor(x));
  const top = Math.max(0, Math.floor(y));
  const right = Math.min(picture.width, Math.ceil(x + width));
  const bottom = Math.min(picture.height, Math.ceil(y + height));
  return { width: right - left, height: bottom - top,
    at: (column, row) => picture.at(left + column, top + row) };
}

// Playwright's key names ("Control+A", "Shift+Tab") split into modifiers and the key itself.
function splitChord(chord) {
  const parts = chord.split("+");
  return { modifiers: parts.slice(0, -1), key: parts.at(-1) === "" ? "+" : parts.at(-1) };
}

// ---------------------------------------------------------------------------------------------
// Chromium through Playwright.

async function launchChromium() {
  const { chromium } = await import("playwright-core");
  const browser = await chromium.launch({ executablePath: await findChromium(), headless: true,
    args: CHROMIUM_ARGS });
  return {
    name: "chromium",
    playwright: browser,
    newPage: async (options) => ChromiumPage.open(browser, options),
    close: () => browser.close(),
  };
}

// The Playwright page itself, with the steps the other engines' pages give added: a test that
// runs in Chromium alone keeps the whole of Playwright.
class ChromiumPage {
  static async open(browser, { locale = "en-US", width = 800, height = 600, initScripts = [],
    touch = false, scale, forcedColours = false } = {}) {
    const context = await browser.newContext({ locale, viewport: { width, height },
      hasTouch: touch, isMobile: touch, deviceScaleFactor: scale,
      forcedColors: forcedColours ? "active" : "none" });
    for (const { script, argument } of initScripts) await context.addInitScript(script, argument);
    return ChromiumPage.dress(await context.newPage());
  }

  // A browser of its own that keeps its profile in the given folder, as an installed site needs
  // (Chromium refuses to install from a private context); the page's close ends that browser.
  static async openKept({ profile, locale = "en-US", width = 800, height = 600 }) {
    const { chromium } = await import("playwright-core");
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: await findChromium(), headless: true, args: CHROMIUM_ARGS, locale,
      viewport: { width, height } });
    const page = ChromiumPage.dress(context.pages()[0] ?? await context.newPage());
    page.close = () => context.close();
    return page;
  }

  static dress(page) {
    const steps = new PageSteps("chromium");
    Object.assign(page, {
      engine: "chromium",
      consoleMessages: steps.consoleMessages,
      scriptErrors: steps.scriptErrors,
      errorsAndWarnings: () => steps.errorsAndWarnings(),
      settle: () => steps.settle.call(page),
      waitUntilReady: () => steps.waitUntilReady.call(page),
      onRequest: (listener) => page.on("request", (request) => listener(request.url())),
      tabOpenedBy: async (action) => {
        const [tab] = await Promise.all([page.context().waitForEvent("page"), action()]);
        return ChromiumPage.dress(tab);
      },
      untilClosed: () => (page.isClosed() ? Promise.resolve() : page.waitForEvent("close")),
    });
    page.on("console", (message) =>
      steps.consoleMessages.push({ type: message.type(), text: message.text() }));
    page.on("pageerror", (error) => steps.scriptErrors.push(error.message));
    return page;
  }
}

// ---------------------------------------------------------------------------------------------
// Firefox through Puppeteer over WebDriver BiDi. Firefox takes its browser language from a
// preference read at start, so each language gets a browser of its own, started when first asked;
// so do forced colours and a phone's coarse pointer, which are preferences too.

async function launchFirefox() {
  const { default: puppeteer } = await import("puppeteer-core");
  const browsers = new Map();
  const profiles = [];
  const browserFor = async ({ locale = "en-US", touch = false, forcedColours = false }) => {
    const key = JSON.stringify([locale, touch, forcedColours]);
    if (!browsers.has(key)) {
      const profile = await mkdtemp(path.join(os.tmpdir(), "madvik-firefox-"));
      profiles.push(profile);
      browsers.set(key, launchFirefoxIn(puppeteer, profile, locale, {
        ...(touch ? FIREFOX_COARSE_POINTER : {}), ...(forcedColours ? FIREFOX_FORCED_COLOURS : {}) }));
    }
    return browsers.get(key);
  };
  return {
    name: "firefox",
    newPage: async (options = {}) => FirefoxPage.open(await browserFor(options), options),

    close: async () => {
      for (const browser of browsers.values()) await (await browser).close();
      for (const profile of profiles) await rm(profile, { recursive: true, force: true });
    },
  };
}

async function openKeptFirefoxPage({ profile, locale = "en-US", width = 800, height = 600 }) {
  const { default: puppeteer } = await import("puppeteer-core");
  const browser = await launchFirefoxIn(puppeteer, profile, locale);
  const page = await FirefoxPage.wrap((await browser.pages())[0] ?? await browser.newPage(),
    { width, height });
  page.close = () => browser.close();
  return page;
}

// A phone's finger: the primary and every pointer coarse, without hover (the pointer media
// queries' bits: 1 coarse, 2 fine, 4 hover). Puppeteer's hasTouch says nothing over BiDi.
const FIREFOX_COARSE_POINTER = { "ui.primaryPointerCapabilities": 1, "ui.allPointerCapabilities": 1 };
// "Always use my colours": what Firefox does in a high contrast theme, (forced-colors: active),
// with the colours of such a theme (Windows' High Contrast White). Firefox's own default
// highlight, #3399ff, stands at 2.9:1 on white, which no theme made for contrast gives.
const FIREFOX_FORCED_COLOURS = { "browser.display.document_color_use": 2,
  "browser.display.foreground_color": "#000000", "browser.display.background_color": "#ffffff",
  "ui.highlight": "#37006e", "ui.highlighttext": "#ffffff" };

function launchFirefoxIn(puppeteer, profile, locale, prefs = {}) {
  return puppeteer.launch({ browser: "firefox", executablePath: FIREFOX, headless: true,
    userDataDir: profile,
    extraPrefsFirefox: {
      "intl.accept_languages": locale,
      // No knock on a closed network: no updates, no telemetry, no captive portal check.
      "network.captive-portal-service.enabled": false,
      "network.connectivity-service.enabled": false,
      "app.update.disabledForTesting": true,
      ...prefs,
    } });
}

const PUPPETEER_TYPES = { warn: "warning" };

class FirefoxPage extends PageSteps {
  static async open(browser, options = {}) {
    const context = await browser.createBrowserContext();
    const page = await FirefoxPage.wrap(await context.newPage(), options);
    page.close = () => context.close();
    return page;
  }

  static async wrap(puppeteerPage, { width = 800, height = 600, initScripts = [], touch = false,
    scale = 1 } = {}) {
    const page = new FirefoxPage("firefox");
    page.page = puppeteerPage;
    // Over BiDi the width, height and device pixels take; touch only in what the taps send.
    if (width !== null) {
      await page.page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: touch,
        isMobile: touch });
    }
    for (const { script, argument } of initScripts) {
      await page.page.evaluateOnNewDocument(script, argument);
    }
    page.page.on("console", (message) => page.consoleMessages.push({
      type: PUPPETEER_TYPES[message.type()] ?? message.type(), text: message.text() }));
    page.page.on("pageerror", (error) => page.scriptErrors.push(error.message));
    return page;
  }

  // With waitUntil "commit", back as soon as the page's document is there, before what it loads:
  // Puppeteer's waits all wait for more.
  async goto(url, { waitUntil } = {}) {
    if (waitUntil !== "commit") {
      await this.page.goto(url);
      return;
    }
    await this.page.evaluate((address) => location.assign(address), url);
    await this.untilAt(url);
  }

  async reload() { await this.page.reload(); }
  evaluate(script, argument) { return this.page.evaluate(script, argument); }
  click(selector) { return this.page.click(selector); }
  focus(selector) { return this.page.focus(selector); }
  hover(selector) { return this.page.hover(selector); }
  url() { return this.page.url(); }
  setViewportSize({ width, height }) { return this.page.setViewport({ width, height }); }

  async tabOpenedBy(action) {
    const context = this.page.browserContext();
    const opened = new Promise((resolve) => {
      const found = (target) => {
        if (target.type() !== "page") return;
        context.off("targetcreated", found);
        resolve(target.page());
      };
      context.on("targetcreated", found);
    });
    const [tab] = await Promise.all([opened, action()]);
    const page = await FirefoxPage.wrap(tab, { width: null });
    page.close = () => (tab.isClosed() ? undefined : tab.close());
    return page;
  }

  isClosed() { return this.page.isClosed(); }

  async press(chord) {
    const { modifiers, key } = splitChord(chord);
    for (const modifier of modifiers) await this.page.keyboard.down(modifier);
    await this.page.keyboard.press(key);
    for (const modifier of modifiers.reverse()) await this.page.keyboard.up(modifier);
  }

  type(text) { return this.page.keyboard.type(text); }
  onRequest(listener) { this.page.on("request", (request) => listener(request.url())); }
  clickAt(x, y) { return this.page.mouse.click(x, y); }
  // A finger's tap at the element's centre: pointer events of type touch, then the click.
  tap(selector) { return this.page.tap(selector); }
  // { fullPage } as Playwright's; { clip } in the page's CSS pixels.
  async screenshot(options = {}) {
    return Buffer.from(await hidingCaret(this, () => this.page.screenshot(options)));
  }
}

// ---------------------------------------------------------------------------------------------
// WebKitGTK's MiniBrowser through WebKitWebDriver and Selenium. WebKitGTK takes the browser
// language from the C library's locale, so each page's MiniBrowser runs in the locale compiled for
// the tests (LOCPATH, MADVIK_TEST_LOCALE_DIR). Classic WebDriver reports no console messages: the
// MiniBrowser writes them on its standard output, read here. Each page is a session of its own,
// a fresh MiniBrowser with nothing kept from the page before, as a fresh context elsewhere.

const WEBKIT_LOCALES = { "de-DE": "de_DE.UTF-8", "en-US": "en_US.UTF-8", "ar-EG": "ar_EG.UTF-8" };

// A session takes WebKitWebDriver about a second to make on a busy machine.
const SESSION_MS = 10000;
const SESSION_ATTEMPTS = 3;

async function freePort() {
  const server = net.createServer();
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// The MiniBrowser has no headless mode: each run draws on a virtual X display of its own, never
// on the user's. Xvfb takes a free display number itself and says which (-displayfd), so runs
// started at once never share one; it ends with the run.
let virtualDisplay;
function ownDisplay() {
  virtualDisplay ??= new Promise((resolve, reject) => {
    const server = spawn(XVFB, ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten",
      "tcp"], { stdio: ["ignore", "ignore", "ignore", "pipe"] });
    // The display is not what keeps the run going: it ends when the run does.
    server.unref();
    process.on("exit", () => server.kill());
    let told = "";
    server.stdio[3].on("data", (chunk) => {
      told += chunk;
      if (!told.endsWith("\n")) return;
      server.stdio[3].destroy();
      resolve(`:${told.trim()}`);
    });
    server.on("exit", (code) => reject(new Error(`Xvfb ended with ${code} before it drew`)));
  });
  return virtualDisplay;
}

async function launchWebKit() {
  const pages = new Set();
  return {
    name: "webkit",
    newPage: async (options) => {
      const page = await WebKitPage.open(options);
      pages.add(page);
      return page;
    },

    // A page a failed test left open is closed with the browser.
    close: async () => {
      for (const page of pages) await page.close();
    },
  };
}

// WebKitGTK's console lines: "[<address>:<line>:<column>: ]CONSOLE [<source> ]<level> <text>",
// for instance "CONSOLE SECURITY ERROR Unrecognized ..." or "page.js:3:9: CONSOLE JS ERROR ...".
function webkitConsoleLine(line) {
  const found = /CONSOLE (?:(\S+) )?(LOG|ERROR|WARN|WARNING|INFO|DEBUG) (.*)$/.exec(line);
  if (!found) return null;
  const level = found[2].toLowerCase();
  return { source: found[1] ?? "JS", type: level === "warn" ? "warning" : level, text: found[3] };
}

// Hands each console message a WebKit process writes on the stream to handle, one whole line at
// a time however the output is cut into chunks.
function onWebkitConsoleMessages(stream, handle) {
  let pending = "";
  stream.setEncoding("utf8");
  stream.on("data", (chunk) => {
    pending += chunk;
    const lines = pending.split("\n");
    pending = lines.pop();
    for (const line of lines) {
      const message = webkitConsoleLine(line);
      if (message !== null) handle(message);
    }
  });
}

// What the page's scripts write to the console and every error they throw, kept in the page for
// the test to read, where the driver cannot hear the console. Run before the page's own scripts,
// so it uses nothing from outside itself.
function recordConsole() {
  const record = [];
  window.madvikConsoleRecord = record;
  for (const [method, type] of [["error", "error"], ["warn", "warning"], ["assert", "assert"]]) {
    const original = console[method].bind(console);
    console[method] = (...parts) => {
      if (method !== "assert" || !parts[0]) {
        record.push({ type, text: parts.slice(method === "assert" ? 1 : 0).map(String).join(" ") });
      }
      original(...parts);
    };
  }
  window.addEventListener("error", (event) => record.push({ type: "script error",
    text: event.error?.message ?? event.message }));
  window.addEventListener("unhandledrejection", (event) => record.push({ type: "script error",
    text: String(event.reason?.message ?? event.reason) }));
  document.addEventListener("securitypolicyviolation", (event) => record.push({ type: "error",
    text: `refused by the policy's ${event.violatedDirective}: ${event.blockedURI}` }));
}

// The console of a first visit to the page in a MiniBrowser started without WebDriver, which
// writes every console message on its standard output, the engine's own among them (a policy it
// does not read, a preload it finds unused): the page is served with a prelude that says on the
// console when the page has started and its worker keeps the site, and the browser is closed then.
export async function webkitFirstVisitConsole(serveWithPrelude, locale = "en-US") {
  process.env.DISPLAY = await ownDisplay();
  const site = await serveWithPrelude(`(${sayWhenKept.toString()})();`);
  // A fresh profile of its own, never the one in the home folder.
  const profile = await mkdtemp(path.join(os.tmpdir(), "madvik-minibrowser-"));
  const browser = spawn(MINIBROWSER, ["--enable-write-console-messages-to-stdout=true", site.url], {
    env: { ...process.env, LOCPATH: process.env.MADVIK_TEST_LOCALE_DIR,
      LC_ALL: WEBKIT_LOCALES[locale], HOME: profile, XDG_DATA_HOME: path.join(profile, "data"),
      XDG_CACHE_HOME: path.join(profile, "cache"), XDG_CONFIG_HOME: path.join(profile, "config") },
    stdio: ["ignore", "pipe", "pipe"],
  });
  const messages = [];
  try {
    await new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error("the page never said it had started")),
        PATIENCE_MS);
      // The console goes to standard error in one WebKitGTK and standard output in another.
      for (const stream of [browser.stdout, browser.stderr]) {
        onWebkitConsoleMessages(stream, (message) => {
          if (message.text === SITE_KEPT) {
            clearTimeout(timer);
            resolve();
          } else {
            messages.push(message);
          }
        });
      }
      browser.on("exit", () => reject(new Error("the MiniBrowser ended before the page started")));
    });
  } finally {
    const ended = browser.exitCode !== null ? Promise.resolve()
      : new Promise((resolve) => browser.once("exit", resolve));
    browser.kill();
    await ended;
    await site.close();
    // Its web process may still be writing its caches as it goes.
    await rm(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
  return messages.filter((message) => message.type !== "log")
    .map((message) => `${message.type}: ${message.text}`);
}

const SITE_KEPT = "madvik test: the page started and its worker keeps the site";

// Said on the console once the page is ready and its worker controls it with the site kept. Run
// before the page's own scripts; uses nothing from outside itself.
function sayWhenKept() {
  const check = async () => {
    if (document.documentElement.dataset.state === "ready" &&
        navigator.serviceWorker.controller !== null && (await caches.keys()).length > 0) {
      console.log("madvik test: the page started and its worker keeps the site");
    } else {
      setTimeout(check, 50);
    }
  };
  check();
}

class WebKitPage extends PageSteps {
  static async open({ locale = "en-US", width = 800, height = 600, initScripts = [] } = {}) {
    const { Builder } = await import("selenium-webdriver");
    const localeFolder = process.env.MADVIK_TEST_LOCALE_DIR;
    if (!localeFolder) throw new Error("MADVIK_TEST_LOCALE_DIR names no compiled locales");
    process.env.DISPLAY = await ownDisplay();
    const page = new WebKitPage("webkit");
    // Now and then WebKitWebDriver starts a MiniBrowser that never connects back to it, and
    // waits for it for ever (more often with several runs at once): a session not made within a
    // few seconds is given up and made again by a fresh driver.
    for (let attempt = 1; ; ++attempt) {
      try {
        page.driver = await page.startSession(Builder, localeFolder, locale);
        break;
      } catch (error) {
        page.driverProcess.kill();
        if (attempt === SESSION_ATTEMPTS) throw error;
      }
    }
    page.initScripts = [{ script: recordConsole }, ...initScripts];
    page.width = width;
    page.height = height;
    // Narrower than the MiniBrowser opens, the page is shown in a frame of its width.
    const narrowest = narrowestWidth("webkit");
    if (width < narrowest) page.phoneFrame = { width, height };
    await page.sizeViewport(Math.max(width, narrowest), height);
    return page;
  }

  async startSession(Builder, localeFolder, locale) {
    const port = await freePort();
    this.driverProcess = spawn(WEBKIT_DRIVER, [`--port=${port}`, "--host=127.0.0.1"], {
      env: { ...process.env, LOCPATH: localeFolder, LC_ALL: WEBKIT_LOCALES[locale] },
      stdio: ["ignore", "pipe", "pipe"],
    });
    this.listenToConsole(this.driverProcess.stdout);
    this.listenToConsole(this.driverProcess.stderr);
    const server = `http://127.0.0.1:${port}`;
    await waitForDriver(server);
    // A MiniBrowser that stops answering fails the case in as long as any step may take, not
    // after WebDriver's five minutes for a page load.
    const session = new Builder().usingServer(server).withCapabilities({
      browserName: "MiniBrowser",
      "webkitgtk:browserOptions": { binary: MINIBROWSER,
        args: ["--automation", "--enable-write-console-messages-to-stdout=true"] },
      timeouts: { pageLoad: PATIENCE_MS, script: PATIENCE_MS },
    }).build();
    // Given up, the session's request fails when its driver ends; nobody waits for it then.
    session.catch(() => {});
    let timer;
    const late = new Promise((resolve, reject) => {
      timer = setTimeout(() => reject(new Error("WebKitWebDriver made no session")), SESSION_MS);
    });
    try {
      return await Promise.race([session, late]);
    } finally {
      clearTimeout(timer);
    }
  }

  // The window's frame and toolbar take part of its height; the viewport is sized, not the window.
  // On a display with no window manager the keyboard's focus is the window under the pointer,
  // which X puts in the middle of the screen: the window is centred there, else a narrow one
  // never has the focus and the page shows no focus at all.
  async sizeViewport(width, height) {
    const window = this.driver.manage().window();
    await window.setRect({ width, height });
    const [innerWidth, innerHeight, screenWidth, screenHeight] = await this.evaluate(() =>
      [window.innerWidth, window.innerHeight, screen.width, screen.height]);
    const outer = { width: 2 * width - innerWidth, height: 2 * height - innerHeight };
    await window.setRect({ ...outer, x: Math.max(0, Math.round((screenWidth - outer.width) / 2)),
      y: Math.max(0, Math.round((screenHeight - outer.height) / 2)) });
  }

  listenToConsole(stream) {
    onWebkitConsoleMessages(stream, (message) => {
      this.consoleMessages.push(message);
      if (message.source === "JS" && message.type === "error") this.scriptErrors.push(message.text);
    });
  }

  // Classic WebDriver runs no script before the page's own: the test's site server puts the
  // scripts first in the page's head (registerPrelude), told by a cookie of the page's origin
  // (a page opened from a file has none; it runs without them). With waitUntil "commit", back
  // as soon as the page's document is there, before what it loads.
  async goto(url, { waitUntil } = {}) {
    if (this.initScripts.length > 0 && !this.preludeSet && /^https?:/.test(url)) {
      const source = this.initScripts.map(({ script, argument }) =>
        `(${script.toString()})(${JSON.stringify(argument ?? null)});`).join("\n");
      const prelude = registerPrelude(source);
      await this.driver.get(new URL(prelude.path, url).href);
      await this.driver.manage().addCookie({ name: prelude.cookie, value: prelude.token });
      this.preludeSet = true;
    }
    if (this.phoneFrame !== undefined) {
      await this.driver.get(phoneFrameAddress(url, this.phoneFrame));
      await this.driver.switchTo().frame(0);
      return;
    }
    if (waitUntil !== "commit") {
      await this.driver.get(url);
      return;
    }
    await this.driver.executeScript("location.assign(arguments[0]);", url);
    await this.untilAt(url);
  }

  url() { return this.driver.getCurrentUrl(); }
  setViewportSize({ width, height }) { return this.sizeViewport(width, height); }

  async hover(selector) {
    await this.driver.actions().move({ origin: await this.element(selector) }).perform();
  }

  // The tab the action opens, which the driver then drives (the opener only ends the session).
  async tabOpenedBy(action) {
    const before = new Set(await this.driver.getAllWindowHandles());
    await action();
    const deadline = Date.now() + PATIENCE_MS;
    for (;;) {
      const opened = (await this.driver.getAllWindowHandles()).find((handle) => !before.has(handle));
      if (opened !== undefined) {
        await this.driver.switchTo().window(opened);
        const tab = Object.assign(new WebKitPage("webkit"), { driver: this.driver,
          handle: opened, initScripts: [], ownedBy: this });
        return tab;
      }
      if (Date.now() > deadline) throw new Error("no tab opened");
      await new Promise((resolve) => setTimeout(resolve, 25));
    }
  }

  async isClosed() {
    if (this.handle === undefined) return this.closed === true;
    return !(await this.driver.getAllWindowHandles()).includes(this.handle);
  }

  async reload() {
    await this.driver.navigate().refresh();
    if (this.phoneFrame !== undefined) await this.driver.switchTo().frame(0);
  }

  // What the page recorded on its console since the last look (recordConsole).
  async settle() {
    await super.settle();
    const record = await this.evaluate(() => window.madvikConsoleRecord?.splice(0) ?? []);
    for (const message of record) {
      if (message.type === "script error") this.scriptErrors.push(message.text);
      else this.consoleMessages.push(message);
    }
  }

  // The function's source is put in the driver's own script, which the page's content policy
  // does not govern; what it returns is awaited.
  evaluate(script, argument) {
    if (typeof script === "string") return this.driver.executeScript(script);
    return this.driver.executeScript(`return (${script.toString()})(arguments[0]);`, argument);
  }

  async element(selector) {
    const { By } = await import("selenium-webdriver");
    return this.driver.findElement(By.css(selector));
  }

  async click(selector) { await (await this.element(selector)).click(); }

  async focus(selector) {
    await this.evaluate((found) => document.querySelector(found).focus(), selector);
  }

  async press(chord) {
    const { Key } = await import("selenium-webdriver");
    const { modifiers, key } = splitChord(chord);
    const named = (name) => WEBDRIVER_KEYS[name] ? Key[WEBDRIVER_KEYS[name]] : name;
    let actions = this.driver.actions();
    for (const modifier of modifiers) actions = actions.keyDown(named(modifier));
    actions = actions.keyDown(named(key)).keyUp(named(key));
    for (const modifier of [...modifiers].reverse()) actions = actions.keyUp(named(modifier));
    await actions.perform();
  }

  async type(text) { await this.driver.actions().sendKeys(text).perform(); }

  async clickAt(x, y) {
    const { Origin } = await import("selenium-webdriver/lib/input.js");
    await this.driver.actions().move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT })
      .click().perform();
  }

  // A finger's tap at the element's centre, brought into view first as a phone's browser does.
  // WebKitGTK takes the touch actions but hands the page mouse events.
  async tap(selector) {
    const { Pointer } = await import("selenium-webdriver/lib/input.js");
    await this.evaluate((found) => document.querySelector(found).scrollIntoView({
      block: "nearest", inline: "nearest" }), selector);
    const finger = new Pointer("finger", Pointer.Type.TOUCH);
    const element = await this.element(selector);
    await this.driver.actions().insert(finger, finger.move({ origin: element }), finger.press(),
      finger.release()).perform();
  }

  // The driver shows the window's view alone (the phone's frame in its top left corner): the
  // whole page ({ fullPage }) is put together from views scrolled down it, then put back where
  // it was; { clip } cuts a part out, in the page's CSS pixels.
  async screenshot({ fullPage = false, clip } = {}) {
    const picture = await hidingCaret(this, () => (fullPage ? this.wholePage() : this.view()));
    if (clip === undefined) return encodePng(picture);
    return encodePng(cutOut(picture, clip));
  }

  // What the driver shows of the page's view, of the view's size where it is known. The
  // driver's picture may be older than what the page last changed (a focus mark, the hidden
  // caret), so two frames are let pass first.
  async view(size) {
    await this.evaluate(() => new Promise((resolve) => requestAnimationFrame(() =>
      requestAnimationFrame(resolve))));
    const shown = decodePng(Buffer.from(await this.driver.takeScreenshot(), "base64"));
    const { width, height } = size ?? await this.evaluate(() =>
      ({ width: innerWidth, height: innerHeight }));
    return cutOut(shown, { x: 0, y: 0, width, height });
  }

  async wholePage() {
    const [x, y, width, height, viewWidth, viewHeight] = await this.evaluate(() => [scrollX,
      scrollY, document.documentElement.scrollWidth, document.documentElement.scrollHeight,
      innerWidth, innerHeight]);
    const size = { width: viewWidth, height: viewHeight };
    if (width <= viewWidth && height <= viewHeight) return this.view(size);
    const rows = [];
    for (;;) {
      // The view waits for the scroll to be drawn before its picture.
      const top = await this.evaluate((down) => {
        scrollTo(0, down);
        return scrollY;
      }, rows.length);
      const view = await this.view(size);
      for (let row = rows.length - top; row < view.height && rows.length < height; ++row) {
        rows.push(Array.from({ length: width }, (_, column) =>
          (column < view.width ? view.at(column, row) : [0, 0, 0])));
      }
      if (rows.length >= height || top + view.height >= height) break;
    }
    await this.evaluate(([left, down]) => scrollTo(left, down), [x, y]);
    return { width, height: rows.length, at: (column, row) => rows[row][column] };
  }

  // Classic WebDriver tells nothing of the requests a page makes; the page's resource timing
  // does, for every file it fetched (a request the policy refused is a violation instead).
  get onRequest() { return undefined; }

  async close() {
    if (this.closed) return;
    this.closed = true;
    // A tab ends with its opener's session.
    if (this.ownedBy !== undefined) return;
    await this.driver.quit().catch(() => {});
    this.driverProcess.kill();
  }
}

const WEBDRIVER_KEYS = { Enter: "ENTER", Escape: "ESCAPE", Tab: "TAB", Shift: "SHIFT",
  Control: "CONTROL", Alt: "ALT", Meta: "META", Delete: "DELETE", Backspace: "BACK_SPACE",
  ArrowDown: "ARROW_DOWN", ArrowUp: "ARROW_UP", ArrowLeft: "ARROW_LEFT",
  ArrowRight: "ARROW_RIGHT", Home: "HOME", End: "END", Space: "SPACE", F10: "F10", F1: "F1" };

async function waitForDriver(server) {
  const deadline = Date.now() + PATIENCE_MS;
  for (;;) {
    try {
      const response = await fetch(`${server}/status`);
      if (response.ok) return;
    } catch {
      // Not listening yet.
    }
    if (Date.now() > deadline) throw new Error(`WebKitWebDriver never answered at ${server}`);
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}
