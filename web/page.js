// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The window's behaviour on the page. The core, compiled to WebAssembly, makes every line and
// every text an option writes; this module only moves texts between the core and the elements,
// whose ids are the names of the window's components. User text reaches the page through
// textContent and value alone, never as markup.

const byId = (id) => document.getElementById(id);

// The twelve result lines, top to bottom: eight proportions, then four energy lines.
const PROPORTION_LINES = ["label3", "Label4", "Label14", "Label15", "Label16", "Label17",
  "Label18", "Label19"];
const ENERGY_LINES = ["Label6", "Label8", "Label9", "Label10"];
// The energy fields in the core's numbering: weight, body-type factor, coefficient, offset.
const ENERGY_FIELDS = ["Edit1", "Edit4", "Edit3", "Edit5"];

// The page is written from the window definition in its tab order, so the document order of the
// controls is their tab order; the arrow keys move the focus along it.
// Controls placed directly on the window: push buttons, fields and panels, not labels or the banner.
function windowControls() {
  return [...document.querySelectorAll("#Canvas > button, #Canvas > input, #Canvas > .panel")];
}

// The options of a group, named after its panel.
function optionsOf(group) {
  return [...document.querySelectorAll(`#Canvas input[type="radio"][name="${group}"]`)];
}

class CalculationError extends Error {}

// True where the browser's language is written right to left; the menu bar then reads that way,
// as the window's does on such a desktop.
function browserReadsRightToLeft() {
  try {
    const locale = new Intl.Locale(navigator.language);
    const info = typeof locale.getTextInfo === "function" ? locale.getTextInfo() : locale.textInfo;
    return info?.direction === "rtl";
  } catch {
    return false;
  }
}

// The decimal separator of the browser's language, as a Unicode code point; the period when the
// language has none or cannot be read. The browser sets its number format up the first time it is
// asked for one, which takes tens of milliseconds; the page does not wait for that before it
// accepts a Go (see Form.decimalSeparator).
function browserDecimalSeparator() {
  try {
    const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    const decimal = parts.find((part) => part.type === "decimal");
    return decimal ? decimal.value.codePointAt(0) : 0x2e;
  } catch {
    return 0x2e;
  }
}

class Form {
  constructor(core) {
    this.core = core;
    this.knownSeparator = null;
    // The caption of error boxes, from the program's own file name (this module's) as the
    // desktop takes it from the executable's: madvik.js -> "madvik".
    this.title = core.applicationTitle(new URL(import.meta.url).pathname);
    this.pointerFocus = false;
    // Where the user was before the menu bar took the focus; the menu gives it back there.
    this.focusOutsideMenu = null;
    this.altAlone = false;
    // Ends the listeners on the document and the window when the calculator is closed, so keys
    // and clicks on what is left of the page reach nothing that is gone.
    this.listening = new AbortController();
  }

  listenTo(target, type, handler, capture = false) {
    target.addEventListener(type, handler, { capture, signal: this.listening.signal });
  }

  start() {
    this.connectCommands();
    this.connectOptions();
    this.connectLinks();
    this.connectKeys();
    this.connectMenu();
    this.connectFields();
    this.applyMenuDirection();
    this.listenTo(window, "languagechange", () => {
      this.knownSeparator = browserDecimalSeparator();
      this.applyMenuDirection();
    });
    // Go takes the focus without scrolling to it: on a screen narrower than the window the
    // page opens at its left edge, with the caption and the wrist field in view.
    byId("Button1").focus({ preventScroll: true });
  }

  // Read on first use: by the first calculation or option, or by the first idle moment after the
  // page has started, whichever comes first. A change of language reads it again at once.
  decimalSeparator() {
    this.knownSeparator ??= browserDecimalSeparator();
    return this.knownSeparator;
  }

  applyMenuDirection() {
    byId("MainMenu1").dir = browserReadsRightToLeft() ? "rtl" : "ltr";
  }

  // Runs one handler; an error ends it and is shown in the error box, then the page goes on.
  run(handler) {
    try {
      handler();
    } catch (error) {
      if (!(error instanceof CalculationError)) throw error;
      this.showError(error.message);
    }
  }

  // ---- calculations -------------------------------------------------------------------------

  calculateProportions() {
    const outcome = this.core.proportions(byId("Edit2").value, this.decimalSeparator());
    // All or none: a refused wrist writes no line.
    outcome.lines.forEach((line, index) => this.writeLine(PROPORTION_LINES[index], line));
    if (outcome.error !== "") throw new CalculationError(outcome.error);
  }

  calculateEnergy() {
    const [weight, factor, coefficient, offset] = ENERGY_FIELDS.map((id) => byId(id).value);
    const outcome = this.core.energy(weight, factor, coefficient, offset, this.decimalSeparator());
    // The lines made before a failure stay written.
    outcome.lines.forEach((line, index) => this.writeLine(ENERGY_LINES[index], line));
    if (outcome.error !== "") throw new CalculationError(outcome.error);
  }

  writeLine(id, line) {
    byId(id).textContent = line;
  }

  // ---- commands -----------------------------------------------------------------------------

  Button1Click() {
    this.calculateProportions();
    this.calculateEnergy();
  }

  Button2Click() {
    byId("Edit1").value = "";
    byId("Edit2").value = "";
    for (const id of [...PROPORTION_LINES, ...ENERGY_LINES]) this.writeLine(id, "");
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
    if (key === "\r") this.calculateProportions();
  }

  connectCommands() {
    for (const id of ["Button1", "Button2", "Button3"]) {
      byId(id).addEventListener("click", () => this.run(() => this[`${id}Click`]()));
    }
  }

  // ---- options ------------------------------------------------------------------------------

  writeCoefficient(option) {
    const field = ENERGY_FIELDS[this.core.coefficientField(option)];
    byId(field).value = this.core.coefficientText(option, this.decimalSeparator());
  }

  connectOptions() {
    for (let number = 1; number <= 9; ++number) {
      const option = byId(`RadioButton${number}`);
      // Runs once per change of choice: a checked option clicked again raises no change.
      option.addEventListener("change", () => {
        this.updateOptionTabStops(option.name);
        this.run(() => this.writeCoefficient(number));
      });
    }
  }

  // An option group is a tab stop through its checked option only; with none checked Tab passes
  // it over.
  updateOptionTabStops(group) {
    for (const option of optionsOf(group)) option.tabIndex = option.checked ? 0 : -1;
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

  connectLinks() {
    byId("Image1").addEventListener("click", (event) => {
      event.preventDefault();
      this.run(() => this.Image1Click());
    });
  }

  // ---- keys ---------------------------------------------------------------------------------

  connectKeys() {
    this.listenTo(document, "keydown", (event) => this.onKeyDown(event), true);
    this.listenTo(document, "keyup", (event) => {
      if (event.key !== "Alt" || !this.altAlone || byId("ErrorBox").open) return;
      this.altAlone = false;
      event.preventDefault();
      if (this.menuIsActive()) this.leaveMenu();
      else this.enterMenu(byId("N1"));
    }, true);
    // Only Enter without Shift, Ctrl or Alt presses a button, as on the desktop (a browser presses
    // one on Shift+Enter too); on Go, Enter with Shift reaches its key handler instead.
    for (const id of ["Button1", "Button2", "Button3"]) {
      byId(id).addEventListener("keydown", (event) => {
        if (event.key !== "Enter") return;
        event.preventDefault();
        event.stopPropagation();
        if (event.ctrlKey || event.altKey || event.metaKey) return;
        if (!event.shiftKey) byId(id).click();
        else if (id === "Button1") this.run(() => this.Button1KeyPress("\r"));
      });
    }
  }

  onKeyDown(event) {
    // Alt pressed and let go with no other key between takes the keyboard to the menu bar.
    this.altAlone = event.key === "Alt" && !event.repeat;
    if (byId("ErrorBox").open || this.menuIsActive()) return;
    if (event.key === "Tab" && !event.ctrlKey && !event.altKey) {
      this.wrapTab(event);
    } else if (event.key === "F10") {
      // As on the desktop, F10 takes the keyboard to the menu bar.
      event.preventDefault();
      this.enterMenu(byId("N1"));
    } else if (event.key.startsWith("Arrow")) {
      this.moveByArrow(event);
    }
  }

  tabStops() {
    return [...document.querySelectorAll("#Canvas button, #Canvas input")].filter(
      (element) => element.tabIndex >= 0 && !element.disabled);
  }

  // After the last stop Tab comes back to Go, and Shift with Tab goes the other way round.
  wrapTab(event) {
    const stops = this.tabStops();
    const at = stops.indexOf(document.activeElement);
    if (event.shiftKey && at === 0) {
      event.preventDefault();
      this.focusByKeyboard(stops[stops.length - 1]);
    } else if (!event.shiftKey && at === stops.length - 1) {
      event.preventDefault();
      this.focusByKeyboard(stops[0]);
    }
  }

  // Right and Down go to the next control of the same parent in tab order, Left and Up to the
  // previous one, round and round; edit fields keep the arrows for their caret.
  moveByArrow(event) {
    const focused = document.activeElement;
    if (!focused || focused.classList.contains("edit")) return;
    const ring = focused.type === "radio" ? optionsOf(focused.name) : windowControls();
    const at = ring.indexOf(focused);
    if (at < 0) return;
    event.preventDefault();
    if (event.altKey) return;
    const forward = event.key === "ArrowRight" || event.key === "ArrowDown";
    const target = ring[(at + (forward ? 1 : ring.length - 1)) % ring.length];
    this.focusByKeyboard(target);
    // An option reached by the keyboard becomes the chosen one.
    if (target.type === "radio" && !target.checked) target.click();
  }

  focusByKeyboard(element) {
    element.focus();
    if (element.classList.contains("edit")) element.select();
  }

  // A field reached by the keyboard selects its whole text, so typing replaces it; a click does not.
  connectFields() {
    this.listenTo(document, "pointerdown", () => {
      this.pointerFocus = true;
    }, true);
    this.listenTo(document, "pointerup", () => {
      this.pointerFocus = false;
    }, true);
    for (const field of document.querySelectorAll("#Canvas .edit")) {
      field.addEventListener("focus", () => {
        if (!this.pointerFocus) field.select();
      });
    }
  }

  // ---- menu ---------------------------------------------------------------------------------

  barItems() {
    return [...document.querySelectorAll("#MainMenu1 .bar-item")];
  }

  menuIsActive() {
    return byId("MainMenu1").contains(document.activeElement);
  }

  submenuOf(item) {
    return item.getAttribute("aria-haspopup") === "menu" ? item.nextElementSibling : null;
  }

  enterMenu(item) {
    item.focus();
  }

  openSubmenu(item, focusFirst) {
    this.closeSubmenus();
    const menu = this.submenuOf(item);
    if (!menu) return;
    menu.hidden = false;
    item.setAttribute("aria-expanded", "true");
    if (focusFirst) menu.querySelector('[role^="menuitem"]').focus();
  }

  closeSubmenus() {
    for (const item of this.barItems()) {
      const menu = this.submenuOf(item);
      if (!menu) continue;
      menu.hidden = true;
      item.setAttribute("aria-expanded", "false");
    }
  }

  leaveMenu() {
    this.closeSubmenus();
    const back = this.focusOutsideMenu?.isConnected ? this.focusOutsideMenu : byId("Button1");
    back.focus();
  }

  activate(item) {
    const handler = `${item.id}Click`;
    if (typeof this[handler] !== "function") return;
    // The command runs where the user was before opening the menu, as on the desktop.
    this.leaveMenu();
    this.run(() => this[handler]());
  }

  connectMenu() {
    const bar = byId("MainMenu1");
    bar.addEventListener("click", (event) => {
      const item = event.target.closest('[role^="menuitem"]');
      if (!item) return;
      if (this.submenuOf(item)) {
        const open = item.getAttribute("aria-expanded") === "true";
        if (open) {
          this.leaveMenu();
        } else {
          this.enterMenu(item);
          this.openSubmenu(item, false);
        }
      } else {
        this.activate(item);
      }
    });
    bar.addEventListener("keydown", (event) => this.onMenuKey(event));
    // Once a menu is open, pointing at another item of the bar opens that one instead.
    bar.addEventListener("pointerover", (event) => {
      const item = event.target.closest(".bar-item");
      const open = this.barItems().some((barItem) =>
        barItem.getAttribute("aria-expanded") === "true");
      if (!item || !open || item.getAttribute("aria-expanded") === "true") return;
      item.focus();
      if (this.submenuOf(item)) this.openSubmenu(item, false);
      else this.closeSubmenus();
    });
    bar.addEventListener("focusout", (event) => {
      if (!bar.contains(event.relatedTarget)) this.closeSubmenus();
    });
    this.listenTo(document, "focusin", (event) => {
      if (!bar.contains(event.target) && byId("Canvas").contains(event.target)) {
        this.focusOutsideMenu = event.target;
      }
    });
    this.listenTo(document, "pointerdown", (event) => {
      if (!bar.contains(event.target)) this.closeSubmenus();
    });
  }

  onMenuKey(event) {
    const item = event.target.closest('[role^="menuitem"]');
    if (!item) return;
    const bar = this.barItems();
    const inSubmenu = !item.classList.contains("bar-item");
    const barItem = inSubmenu ? item.closest(".menu").previousElementSibling : item;
    const step = (list, from, by) => list[(list.indexOf(from) + by + list.length) % list.length];
    const moveAlongBar = (by) => {
      const next = step(bar, barItem, by);
      next.focus();
      if (inSubmenu && this.submenuOf(next)) this.openSubmenu(next, true);
      else this.closeSubmenus();
    };
    // Right and Left go the way the bar reads on the screen.
    const rightward = byId("MainMenu1").dir === "rtl" ? -1 : 1;
    switch (event.key) {
      case "ArrowRight":
        moveAlongBar(rightward);
        break;
      case "ArrowLeft":
        moveAlongBar(-rightward);
        break;
      case "ArrowDown":
      case "ArrowUp":
        if (inSubmenu) {
          const entries = [...item.closest(".menu").querySelectorAll('[role^="menuitem"]')];
          step(entries, item, event.key === "ArrowDown" ? 1 : -1).focus();
        } else if (this.submenuOf(item)) {
          this.openSubmenu(item, true);
        }
        break;
      case "Enter":
      case " ":
        if (!inSubmenu && this.submenuOf(item)) this.openSubmenu(item, true);
        else this.activate(item);
        break;
      case "Escape":
        if (inSubmenu) {
          this.closeSubmenus();
          barItem.focus();
        } else {
          this.leaveMenu();
        }
        break;
      case "F10":
      case "Tab":
        this.leaveMenu();
        break;
      default:
        return;
    }
    event.preventDefault();
    event.stopPropagation();
  }

  // ---- error box ----------------------------------------------------------------------------

  // The message in a modal box captioned with the application title, a stop icon and one OK;
  // afterwards the focus goes back where it was.
  showError(message) {
    const box = byId("ErrorBox");
    const returnTo = document.activeElement;
    byId("ErrorBox-caption").textContent = this.title;
    byId("ErrorBox-text").textContent = this.core.boxText(message);
    const ok = byId("ErrorBox-OK");
    const close = () => box.close();
    ok.addEventListener("click", close, { once: true });
    box.addEventListener("close", () => {
      ok.removeEventListener("click", close);
      if (returnTo && returnTo.isConnected) returnTo.focus();
    }, { once: true });
    box.showModal();
    ok.focus();
  }
}

// Says in the page why the calculator is not there, instead of leaving a frame that does nothing.
function showStartFailure(error) {
  const note = byId("StartNote");
  note.textContent = `The calculator could not start: ${error?.message ?? error}. ` +
    "Reload the page to try again.";
  note.classList.add("shown");
  byId("Form1").remove();
  document.documentElement.dataset.state = "failed";
}

MadvikCore().then((core) => {
  const form = new Form(core);
  form.start();
  byId("StartNote").remove();
  document.documentElement.dataset.state = "ready";
  // From here a Go is answered; the mark tells how long a visit waits for that.
  performance.mark("madvik-ready");
  // The number format is set up while the user reads the page, so the first Go need not wait.
  setTimeout(() => form.decimalSeparator(), 0);
}).catch(showStartFailure);
