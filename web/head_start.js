// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// What the page's first answer waits for longest, set going the moment the page arrives. The page
// names this module in its head as a script of its own that runs as soon as it is here, before
// the stylesheet, the fonts and the other modules have come (which a module script of the page's
// order waits for); page.js imports it, and gets the same module.
//
// The core's WebAssembly is fetched and compiled meanwhile, so that the loader only has it
// instantiated (page.js). It is fetched by this script rather than preloaded by the page's head:
// WebKit hands a preloaded response to no fetch, and would ask for the file twice.
//
// The browser sets its number formats up once for the page's whole process, the first time
// anything asks for one: some 25 ms in Chromium, whatever the format asked for. The first Go
// would wait for that, as its lines need the decimal separator. So the page keeps the browser's
// reading of its language (browser_locale.js) in its storage, with the language it was made of
// and the browser that made it (its version is in the user agent, and a new version may bring
// new number formats); a later visit with the same language in the same browser takes it as it
// stands. Where there is none, the number format is set up here, with the core on its way, while
// the page's thread has nothing else to do until the stylesheet and the modules come; the form's
// own reading then takes about a millisecond. This module imports nothing: a module it waited
// for would hold the core's fetch back by some 10 ms on a first visit.

export const KEPT_READING = "madvik.browserLanguage";

// The reading an earlier visit kept, where it was made of this language by this browser; null
// where there is none, or the storage cannot be used. Read once, as the page arrives: a change
// of language while it is open is read afresh (browser_locale.js).
function readKeptReading() {
  try {
    const kept = JSON.parse(localStorage.getItem(KEPT_READING) ?? "null");
    const sound = typeof kept?.decimal === "string" && typeof kept?.rightToLeft === "boolean";
    const same = kept?.language === navigator.language && kept?.browser === navigator.userAgent;
    return sound && same ? kept : null;
  } catch {
    return null;
  }
}

// Kept for the next visit: { decimal, rightToLeft }, with this language and this browser.
export function keepReading(reading) {
  try {
    localStorage.setItem(KEPT_READING, JSON.stringify({ language: navigator.language,
      browser: navigator.userAgent, ...reading }));
  } catch {
    // Storage refused (full, or turned off): the next visit reads afresh.
  }
}

const CORE_FILE = new URL("./madvik.wasm", import.meta.url);

async function compileCore() {
  const response = await fetch(CORE_FILE);
  if (!response.ok) throw new Error(`${CORE_FILE.pathname} was answered with ${response.status}`);
  // Compiled while it streams in where the host says what it sends; otherwise once it is all here.
  if (response.headers.get("Content-Type")?.startsWith("application/wasm")) {
    return WebAssembly.compileStreaming(response);
  }
  return WebAssembly.compile(await response.arrayBuffer());
}

export const compiledCore = compileCore();
// A failure is told once, by the page's start, which takes this promise when its modules are
// here: until then it is not left unhandled.
compiledCore.catch(() => {});

// Read once the core's fetch has gone out: the page's storage takes a millisecond or two the first
// time.
export const keptReading = readKeptReading();

if (keptReading === null) {
  try {
    new Intl.NumberFormat(navigator.language);
  } catch {
    // A language the browser cannot read: the form's reading answers for that (the period).
  }
}
