// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The three browser engines people open the page in, behind one small set of steps the tests
// take: open a page in a browser language and window size, type, press keys, click, evaluate a
// function in the page, take a screenshot, and read every console message and script error.
//   chromium  Debian's chromium, headless, driven by Playwright over the DevTools protocol
//   firefox   Debian's Firefox ESR, headless, driven by Puppeteer over WebDriver BiDi
//   webkit    Debian's WebKitGTK MiniBrowser on an X display (xvfb-run), driven by Selenium
//             through WebKitWebDriver, which speaks classic WebDriver only
// MADVIK_BROWSER_ENGINE names the engine (chromium when unset). No browser is downloaded: each is
// the one Debian installs.

import { spawn } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { CHROMIUM_ARGS, findChromium, registerPrelude } from "./site_server.mjs";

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

// How long a step waits for the page to reach a state: far longer than any engine needs, so
// that a page that never gets there fails rather than hangs.
const PATIENCE_MS = 20000;

export async function launchEngine(name = engineName()) {
  if (name === "chromium") return launchChromium();
  if (name === "firefox") return launchFirefox();
  return launchWebKit();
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
  static async open(browser, { locale = "en-US", width = 800, height = 600, initScripts = [] } = {}) {
    const context = await browser.newContext({ locale, viewport: { width, height } });
    for (const { script, argument } of initScripts) await context.addInitScript(script, argument);
    const page = await context.newPage();
    const steps = new PageSteps("chromium");
    Object.assign(page, {
      engine: "chromium",
      consoleMessages: steps.consoleMessages,
      scriptErrors: steps.scriptErrors,
      errorsAndWarnings: () => steps.errorsAndWarnings(),
      settle: () => steps.settle.call(page),
      waitUntilReady: () => steps.waitUntilReady.call(page),
      onRequest: (listener) => page.on("request", (request) => listener(request.url())),
    });
    page.on("console", (message) =>
      steps.consoleMessages.push({ type: message.type(), text: message.text() }));
    page.on("pageerror", (error) => steps.scriptErrors.push(error.message));
    return page;
  }
}

// ---------------------------------------------------------------------------------------------
// Firefox through Puppeteer over WebDriver BiDi. Firefox takes its browser language from a
// preference read at start, so each language gets a browser of its own, started when first asked.

async function launchFirefox() {
  const { default: puppeteer } = await import("puppeteer-core");
  const browsers = new Map();
  const profiles = [];
  const browserFor = async (locale) => {
    if (!browsers.has(locale)) {
      const profile = await mkdtemp(path.join(os.tmpdir(), "madvik-firefox-"));
      profiles.push(profile);
      browsers.set(locale, puppeteer.launch({ browser: "firefox", executablePath: FIREFOX,
        headless: true, userDataDir: profile,
        extraPrefsFirefox: {
          "intl.accept_languages": locale,
          // No knock on a closed network: no updates, no telemetry, no captive portal check.
          "network.captive-portal-service.enabled": false,
          "network.connectivity-service.enabled": false,
          "app.update.disabledForTesting": true,
        } }));
    }
    return browsers.get(locale);
  };
  return {
    name: "firefox",
    newPage: async (options = {}) => FirefoxPage.open(await browserFor(options.locale ?? "en-US"),
      options),
    close: async () => {
      for (const browser of browsers.values()) await (await browser).close();
      for (const profile of profiles) await rm(profile, { recursive: true, force: true });
    },
  };
}

const PUPPETEER_TYPES = { warn: "warning" };

class FirefoxPage extends PageSteps {
  static async open(browser, { width = 800, height = 600, initScripts = [] } = {}) {
    const context = await browser.createBrowserContext();
    const page = new FirefoxPage("firefox");
    page.browserContext = context;
    page.page = await context.newPage();
    await page.page.setViewport({ width, height });
    for (const { script, argument } of initScripts) {
      await page.page.evaluateOnNewDocument(script, argument);
    }
    page.page.on("console", (message) => page.consoleMessages.push({
      type: PUPPETEER_TYPES[message.type()] ?? message.type(), text: message.text() }));
    page.page.on("pageerror", (error) => page.scriptErrors.push(error.message));
    return page;
  }

  async goto(url) { await this.page.goto(url); }
  async reload() { await this.page.reload(); }
  evaluate(script, argument) { return this.page.evaluate(script, argument); }
  click(selector) { return this.page.click(selector); }
  focus(selector) { return this.page.focus(selector); }

  async press(chord) {
    const { modifiers, key } = splitChord(chord);
    for (const modifier of modifiers) await this.page.keyboard.down(modifier);
    await this.page.keyboard.press(key);
    for (const modifier of modifiers.reverse()) await this.page.keyboard.up(modifier);
  }

  type(text) { return this.page.keyboard.type(text); }
  onRequest(listener) { this.page.on("request", (request) => listener(request.url())); }
  clickAt(x, y) { return this.page.mouse.click(x, y); }
  async screenshot() { return Buffer.from(await this.page.screenshot()); }
  close() { return this.browserContext.close(); }
}

// ---------------------------------------------------------------------------------------------
// WebKitGTK's MiniBrowser through WebKitWebDriver and Selenium. WebKitGTK takes the browser
// language from the C library's locale, so each page's MiniBrowser runs in the locale compiled for
// the tests (LOCPATH, MADVIK_TEST_LOCALE_DIR). Classic WebDriver reports no console messages: the
// MiniBrowser writes them on its standard output, read here. Each page is a session of its own,
// a fresh MiniBrowser with nothing kept from the page before, as a fresh context elsewhere.

const WEBKIT_LOCALES = { "de-DE": "de_DE.UTF-8", "en-US": "en_US.UTF-8", "ar-EG": "ar_EG.UTF-8" };

async function freePort() {
  const server = net.createServer();
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

async function launchWebKit() {
  if (!process.env.DISPLAY) throw new Error("WebKitGTK's MiniBrowser needs an X display (xvfb-run)");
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
    const page = new WebKitPage("webkit");
    const port = await freePort();
    page.driverProcess = spawn(WEBKIT_DRIVER, [`--port=${port}`, "--host=127.0.0.1"], {
      env: { ...process.env, LOCPATH: localeFolder, LC_ALL: WEBKIT_LOCALES[locale] },
      stdio: ["ignore", "pipe", "pipe"],
    });
    page.listenToConsole(page.driverProcess.stdout);
    page.listenToConsole(page.driverProcess.stderr);
    const server = `http://127.0.0.1:${port}`;
    await waitForDriver(server);
    page.driver = await new Builder().usingServer(server).withCapabilities({
      browserName: "MiniBrowser",
      "webkitgtk:browserOptions": { binary: MINIBROWSER,
        args: ["--automation", "--enable-write-console-messages-to-stdout=true"] },
    }).build();
    page.initScripts = [{ script: recordConsole }, ...initScripts];
    page.width = width;
    page.height = height;
    await page.sizeViewport(width, height);
    return page;
  }

  // The window's frame and toolbar take part of its height; the viewport is sized, not the window.
  async sizeViewport(width, height) {
    const window = this.driver.manage().window();
    await window.setRect({ width, height });
    const inner = await this.evaluate(() => [innerWidth, innerHeight]);
    await window.setRect({ width: 2 * width - inner[0], height: 2 * height - inner[1] });
  }

  listenToConsole(stream) {
    onWebkitConsoleMessages(stream, (message) => {
      this.consoleMessages.push(message);
      if (message.source === "JS" && message.type === "error") this.scriptErrors.push(message.text);
    });
  }

  // Classic WebDriver runs no script before the page's own: the test's site server puts the
  // scripts first in the page's head (registerPrelude), told by a cookie of the page's origin.
  async goto(url) {
    if (this.initScripts.length > 0 && !this.preludeSet) {
      const source = this.initScripts.map(({ script, argument }) =>
        `(${script.toString()})(${JSON.stringify(argument ?? null)});`).join("\n");
      const prelude = registerPrelude(source);
      await this.driver.get(new URL(prelude.path, url).href);
      await this.driver.manage().addCookie({ name: prelude.cookie, value: prelude.token });
      this.preludeSet = true;
    }
    await this.driver.get(url);
  }

  async reload() { await this.driver.navigate().refresh(); }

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

  async screenshot() { return Buffer.from(await this.driver.takeScreenshot(), "base64"); }

  // Classic WebDriver tells nothing of the requests a page makes; the page's resource timing
  // does, for every file it fetched (a request the policy refused is a violation instead).
  get onRequest() { return undefined; }

  async close() {
    if (this.closed) return;
    this.closed = true;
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
