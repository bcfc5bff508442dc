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
// The browser loads the data behind its number formats once for the page's whole process, the
// first time anything asks for one: some 20 ms in Chromium, whatever the format asked for. The
// first Go would wait for that, as its lines need the decimal separator; here, with the core on
// its way, the page's thread has nothing else to do until the stylesheet and the modules come.
// The form's own reading (browser_locale.js) then takes about a millisecond.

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

try {
  new Intl.NumberFormat(navigator.language);
} catch {
  // A language the browser cannot read: the form's reading answers for that (the period).
}
