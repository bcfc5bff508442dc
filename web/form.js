// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The form: the window's commands, options and links bound to the core. The core, compiled to
// WebAssembly, makes every line and every text an option writes; the form only moves texts
// between the core and the elements, which it finds by the roles the window definition gives
// them (data-result-line, data-field) or by their ids, the names of the window's components.
// User text reaches the page through textContent and value alone, never as markup.

import { browserDecimalText, browserReadsRightToLeft } from "./browser_locale.js";
import { ErrorBox } from "./error_box.js";
import { connectKeys, optionsOf } from "./keys.js";
import { MenuBar } from "./menu_bar.js";

const byId = (id) => document.getElementById(id);
const field = (role) => document.querySelector(`#Canvas [data-field="${role}"]`);

// The twelve result lines in their places, top to bottom.
function resultLines() {
  return [...document.querySelectorAll("#Canvas [data-result-line]")]
    .sort((a, b) => a.dataset.resultLine - b.dataset.resultLine);
}

// The Go command's fields, in the order the core takes them.
const GO_FIELDS = ["wrist", "weight", "factor", "coefficient", "offset"];

export class Form {
  constructor(core, title) {
    this.core = core;
    this.knownSeparator = null;
    this.lines = resultLines();
    this.announcement = byId("Announcement");
    this.errorBox = new ErrorBox(title);
    // Ends the listeners on the document and the window when the calculator is closed, so keys
    // and clicks on what is left of the page reach nothing that is gone.
    this.listening = new AbortController();
    // Each component's click handler, as the window definition binds them.
    this.clicks = {
      Button1: () => this.Button1Click(),
      Button2: () => this.Button2Click(),
      Button3: () => this.Button3Click(),
      Image1: () => this.Image1Click(),
      N2: () => this.N2Click(),
      N3: () => this.N3Click(),
      N4: () => this.N4Click(),
      N6: () => this.N6Click(),
      N7: () => this.N7Click(),
    };
  }

  listenTo = (target, type, handler, capture = false) => {
    target.addEventListener(type, handler, { capture, signal: this.listening.signal });
  };

  start() {
    for (const id of ["Button1", "Button2", "Button3"]) {
      byId(id).addEventListener("click", this.clicks[id]);
    }
    byId("Image1").addEventListener("click", (event) => {
      event.preventDefault();
      this.clicks.Image1();
    });
    this.connectOptions();
    const menuBar = new MenuBar(byId("MainMenu1"), {
      activate: (id) => this.clicks[id]?.(), home: byId("Button1"), listenTo: this.listenTo,
    });
    connectKeys({ menuBar, errorBox: this.errorBox, listenTo: this.listenTo,
      keyPress: { Button1: (key) => this.Button1KeyPress(key) } });
    this.applyMenuDirection();
    this.listenTo(window, "languagechange", () => {
      this.knownSeparator = this.readDecimalSeparator();
      this.applyMenuDirection();
    });
    // Go takes the focus without scrolling to it: on a screen narrower than the window the
    // page opens at its left edge, with the caption and the wrist field in view.
    byId("Button1").focus({ preventScroll: true });
  }

  // Read on first use: by the first calculation or option, or by the first idle moment after the
  // page has started, whichever comes first. A change of language reads it again at once.
  decimalSeparator() {
    this.knownSeparator ??= this.readDecimalSeparator();
    return this.knownSeparator;
  }

  // The separator, as the code point the core's calls take.
  readDecimalSeparator() {
    return this.core.separatorFromRegionalText(browserDecimalText());
  }

  applyMenuDirection() {
    byId("MainMenu1").dir = browserReadsRightToLeft() ? "rtl" : "ltr";
  }

  // ---- calculations -------------------------------------------------------------------------

  // The core runs the whole command and says what it reached: each line it made, null for a line
  // it did not reach, which keeps its text, the text of the error box where a field was refused
  // or a figure overflowed, and what a screen reader is to be told of the lines. The box comes
  // after the lines, which stay written.
  show(outcome) {
    outcome.lines.forEach((line, place) => {
      if (line !== null) this.lines[place].textContent = line;
    });
    this.announce(outcome.announcement);
    if (outcome.boxText !== "") this.errorBox.show(outcome.boxText);
  }

  // Emptied first, then given a text node of its own, so a run that writes what the run before
  // wrote is told again: a screen reader speaks what is added to the live region. A run that
  // wrote no line leaves it empty, and the error box says why.
  announce(text) {
    this.announcement.replaceChildren();
    if (text !== "") this.announcement.append(document.createTextNode(text));
  }

  // ---- commands -----------------------------------------------------------------------------

  Button1Click() {
    const texts = GO_FIELDS.map((role) => field(role).value);
    this.show(this.core.go(...texts, this.decimalSeparator()));
  }

  Button2Click() {
    field("weight").value = "";
    field("wrist").value = "";
    for (const line of this.lines) line.textContent = "";
    // What was told of lines now gone is not left for a screen reader to find.
    this.announce("");
  }

  Button3Click() {
    this.listening.abort();
    window.close();
    // A tab the page did not open itself stays open; then the calculator is gone from it all the
    // same, and says so.
    setTimeout(() => {
      if (window.closed) return;
      const note = document.createElement("p");
      note.className = "closed";
      note.setAttribute("role", "status");
      note.textContent = "The calculator was closed. Reload the page to start it again.";
      byId("Form1").replaceWith(note);
    }, 0);
  }

  N2Click() {
    this.Button2Click();
  }

  N3Click() {
    this.Button1Click();
  }

  N4Click() {
    this.Button3Click();
  }

  // A key typed while Go has the focus. Only Enter with Shift gets here (plain Enter presses the
  // button); it works out the proportions alone. Other characters have no visible effect.
  Button1KeyPress(key) {
    if (key !== "\r") return;
    this.show(this.core.goProportions(field("wrist").value, this.decimalSeparator()));
  }

  // ---- options ------------------------------------------------------------------------------

  // The core numbers the options as the window binds their handlers, by name: RadioButton4 is
  // option 4 (RadioButton4Click), wherever the definition places it.
  connectOptions() {
    const options = [...document.querySelectorAll('#Canvas input[type="radio"]')];
    for (const option of options) {
      const number = Number(/^RadioButton(\d+)$/.exec(option.id)[1]);
      // Runs once per change of choice: a checked option clicked again raises no change.
      option.addEventListener("change", () => {
        this.updateOptionTabStops(option.name);
        this.optionClick(number);
      });
    }
    for (const group of new Set(options.map((option) => option.name))) {
      this.updateOptionTabStops(group);
    }
  }

  optionClick(number) {
    const text = this.core.coefficientText(number, this.decimalSeparator());
    field(this.core.coefficientFieldRole(number)).value = text;
  }

  // An option group is one tab stop: its checked option, or its first while none is checked, as
  // radio groups are reached in dialogs everywhere, so the keyboard alone can choose. Space then
  // checks the focused option, the arrows move the choice among the group's three.
  updateOptionTabStops(group) {
    const options = optionsOf(group);
    const stop = options.find((option) => option.checked) ?? options[0];
    for (const option of options) option.tabIndex = option === stop ? 0 : -1;
  }

  // ---- links --------------------------------------------------------------------------------

  // A page opens in a new tab that cannot reach back into this one. Whether a browser tab or a
  // mail program took the address is not the calculator's concern.
  open(address) {
    window.open(address, "_blank", "noopener,noreferrer");
  }

  N6Click() {
    // The mail address goes to the user's mail program; the calculator stays where it is, with
    // no empty tab left behind.
    window.open(byId("N6").dataset.address, "_self");
  }

  Image1Click() {
    this.open(byId("Image1").href);
  }

  N7Click() {
    // Update keeps the checked mark it is defined with.
    this.open(byId("N7").dataset.address);
  }
}
