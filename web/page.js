// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The page's entry: loads the core and starts the form on it.
//
// How the start stays quick (the web benchmark measures the wait from navigation until the first
// Go is answered against a budget of 90 ms): the page writer follows this module's imports and
// puts a modulepreload for each module into the page's head, so the browser asks for all of them
// at once, alongside the stylesheet and the fonts, instead of finding one import after another.
// The core's WebAssembly is fetched and compiled from the moment the page arrives
// (head_start.js). The form reads nothing from the browser that it does not need for a Go (the
// number format is read on first use), and nothing waits for the banner or the fonts.

import MadvikCore from "./madvik.js";
import { Form } from "./form.js";
import { compiledCore } from "./head_start.js";
import { connectPhone } from "./phone.js";

const byId = (id) => document.getElementById(id);

// The program's own file: the caption of error boxes is made from its name (madvik.js ->
// "madvik") as the desktop makes it from the executable's.
const PROGRAM_FILE = new URL("./madvik.js", import.meta.url);

// Says in the page why the calculator is not there, instead of leaving a frame that does nothing.
function showStartFailure(error) {
  const note = byId("StartNote");
  note.textContent = `The calculator could not start: ${error?.message ?? error}. ` +
    "Reload the page to try again.";
  note.classList.add("shown");
  byId("Form1").remove();
  document.documentElement.dataset.state = "failed";
}

// The loader instantiates the core from the module compiled since the page arrived; it starts
// with it, or fails with it.
function startCore() {
  return new Promise((resolve, reject) => {
    const instantiateWasm = (imports, receiveInstance) => {
      compiledCore.then((module) => WebAssembly.instantiate(module, imports))
        .then((instance) => receiveInstance(instance)).catch(reject);
      return {};
    };
    MadvikCore({ instantiateWasm }).then(resolve, reject);
  });
}

startCore().then((core) => {
  const form = new Form(core, core.applicationTitle(PROGRAM_FILE.pathname));
  form.start();
  connectPhone();
  byId("StartNote").remove();
  document.documentElement.dataset.state = "ready";
  // From here a Go is answered; the mark tells how long a visit waits for that.
  performance.mark("madvik-ready");
  // The number format is set up while the user reads the page, so the first Go need not wait.
  setTimeout(() => form.decimalSeparator(), 0);
}).catch(showStartFailure);
