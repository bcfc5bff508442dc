// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The form: the window's commands, options and links bound to the core. The core, compiled to
// WebAssembly, decides what every command and option does (its Perform); the form finds each
// control by the role the window definition gives it (data-command, data-option, data-field,
// data-result-line), hands the core that role with the fields' texts and applies the change it
// gets back. No component's name decides anything here. User text reaches the page through
// textContent and value alone, never as markup.

import { browserDecimalText, browserReadsRightToLeft } from "./browser_locale.js";
import { ErrorBox } from "./error_box.js";
import { connectKeys, optionsOf } from "./keys.js";
import { MenuBar } from "./menu_bar.js";

const byId = (id) => document.getElementById(id);

// The typed fields by their roles.
function fields() {
  return new Map([...document.querySelectorAll("#Canvas [data-field]")]
    .map((element) => [element.dataset.field, element]));
}

// The twelve result lines in their places, top to bottom.
function resultLines() {
  return [...document.querySelectorAll("#Canvas [data-result-line]")]
    .sort((a, b) => a.dataset.resultLine - b.dataset.resultLine);
}

export class Form {
  constructor(core, title) {
    this.core = core;
    this.knownSeparator = null;
    this.fields = fields();
    this.lines = resultLines();
    this.announcement = byId("Announcement");
    this.errorBox = new ErrorBox(title);
    // Ends the listeners on the document and the window when the calculator is closed, so keys
    // and clicks on what is left of the page reach nothing that is gone.
    this.listening = new AbortController();
  }

  listenTo = (target, type, handler, capture = false) => {
    target.addEventListener(type, handler, { capture, signal: this.listening.signal });
  };

  start() {
    // Every button and the banner by its command role; the banner's own link is not followed,
    // the command opens it.
    for (const control of document.querySelectorAll("#Canvas [data-command]")) {
      control.addEventListener("click", (event) => {
        event.preventDefault();
        this.route(control);
      });
    }
    this.connectOptions();
    const menuBar = new MenuBar(byId("MainMenu1"), {
      activate: (id) => this.route(byId(id)), home: byId("Button1"), listenTo: this.listenTo,
    });
    connectKeys({ menuBar, errorBox: this.errorBox, listenTo: this.listenTo,
      buttonKey: (button, key) => this.runKey(button, key) });
    this.applyMenuDirection();
    this.listenTo(window, "languagechange", () => {
      this.knownSeparator = this.readDecimalSeparator({ afresh: true });
      this.applyMenuDirection({ afresh: true });
    });
    // Go takes the focus without scrolling to it: on a screen narrower than the window the
    // page opens at its left edge, with the caption and the wrist field in view.
    byId("Button1").focus({ preventScroll: true });
  }

  // The browser's decimal point, handed to the core once: by the first command or option, or by
  // the first idle moment after the page has started, whichever comes first. A change of
  // language hands it again at once. The core keeps the separator it made of it for every call.
  decimalSeparator() {
    this.knownSeparator ??= this.readDecimalSeparator();
    return this.knownSeparator;
  }

  readDecimalSeparator(reading) {
    return this.core.useRegionalText(browserDecimalText(reading));
  }

  applyMenuDirection(reading) {
    byId("MainMenu1").dir = browserReadsRightToLeft(reading) ? "rtl" : "ltr";
  }

  // ---- routing ------------------------------------------------------------------------------

  // The fields' texts by their roles, as the core takes them.
  texts() {
    return Object.fromEntries([...this.fields].map(([role, element]) => [role, element.value]));
  }

  // What the control's role in the window definition names, run by the core and applied.
  route(control) {
    const role = control?.dataset.command ?? control?.dataset.option;
    if (role === undefined) return;
    this.decimalSeparator();
    this.apply(this.core.perform(role, this.texts()));
  }

  // A key on a push button, as the keyboard rules saw it: "enter", "shiftEnter" or "other".
  runKey(button, key) {
    if (button.dataset.command === undefined) return;
    this.decimalSeparator();
    this.apply(this.core.performKey(button.dataset.command, key, this.texts()));
  }

  // The change the core says a command or option makes: each field and line that has a new text,
  // what a screen reader is told, then the error box (after the lines, which stay written), the
  // link and the closing. A line the core did not reach keeps its text.
  apply(change) {
    if (change === null) return;
    for (const [role, text] of Object.entries(change.fields)) this.fields.get(role).value = text;
    change.lines.forEach((line, place) => {
      if (line !== null) this.lines[place].textContent = line;
    });
    if (change.announcement !== null) this.announce(change.announcement);
    if (change.boxText !== "") this.errorBox.show(change.boxText);
    if (change.link !== "") this.open(change.link);
    if (change.close) this.close();
  }

  // Emptied first, then given a text node of its own, so a run that writes what the run before
  // wrote is told again: a screen reader speaks what is added to the live region. A run that
  // wrote no line leaves it empty, and the error box says why.
  announce(text) {
    this.announcement.replaceChildren();
    if (text !== "") this.announcement.append(document.createTextNode(text));
  }

  close() {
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

  // A link by its command role: the page writer gives the controls that open it its address. A
  // mail goes to the user's mail program, and the calculator stays where it is, with no empty tab
  // left behind; a page opens in a new tab that cannot reach back into this one. Whether a browser
  // tab or a mail program took the address is not the calculator's concern.
  open(link) {
    const opener = document.querySelector(`[data-command="${link}"]`);
    const address = opener.dataset.address ?? opener.href;
    if (address.startsWith("mailto:")) window.open(address, "_self");
    else window.open(address, "_blank", "noopener,noreferrer");
  }

  // ---- the window's handlers, each its component's route --------------------------------------

  Button1Click() {
    this.route(byId("Button1"));
  }

  Button2Click() {
    this.route(byId("Button2"));
  }

  Button3Click() {
    this.route(byId("Button3"));
  }

  Button1KeyPress(key) {
    this.runKey(byId("Button1"), key);
  }

  N2Click() {
    this.route(byId("N2"));
  }

  N3Click() {
    this.route(byId("N3"));
  }

  N4Click() {
    this.route(byId("N4"));
  }

  N6Click() {
    this.route(byId("N6"));
  }

  N7Click() {
    this.route(byId("N7"));
  }

  Image1Click() {
    this.route(byId("Image1"));
  }

  // ---- options ------------------------------------------------------------------------------

  // Each option by its role; runs once per change of choice: a checked option clicked again
  // raises no change.
  connectOptions() {
    const options = [...document.querySelectorAll("#Canvas input[data-option]")];
    for (const option of options) {
      option.addEventListener("change", () => {
        this.updateOptionTabStops(option.name);
        this.route(option);
      });
    }
    for (const group of new Set(options.map((option) => option.name))) {
      this.updateOptionTabStops(group);
    }
  }

  // An option group is one tab stop: its checked option, or its first while none is checked, as
  // radio groups are reached in dialogs everywhere, so the keyboard alone can choose. Space then
  // checks the focused option, the arrows move the choice among the group's options.
  updateOptionTabStops(group) {
    const options = optionsOf(group);
    const stop = options.find((option) => option.checked) ?? options[0];
    for (const option of options) option.tabIndex = option === stop ? 0 : -1;
  }
}
