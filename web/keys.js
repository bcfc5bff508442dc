// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The window's keyboard rules, which a browser does not keep by itself: Tab wraps round from the
// last stop to Go; the arrows move the focus among the controls of the same parent; Alt alone
// and F10 take the keyboard to the menu bar; only a plain Enter presses a button; a field reached
// by the keyboard selects its whole text. The page is written from the window definition in its
// tab order, so the document order of the controls is their tab order.

const ARROWS = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };

// Controls placed directly on the window: push buttons, fields and panels, not labels or the banner.
function windowControls() {
  return [...document.querySelectorAll("#Canvas > button, #Canvas > input, #Canvas > .panel")];
}

// The options of a group, named after its panel.
export function optionsOf(group) {
  return [...document.querySelectorAll(`#Canvas input[type="radio"][name="${group}"]`)];
}

function tabStops() {
  return [...document.querySelectorAll("#Canvas button, #Canvas input")].filter(
    (element) => element.tabIndex >= 0 && !element.disabled);
}

// Enter as the core's key rule takes it: alone, with Shift alone, or with anything else held.
function enterAsHeld(event) {
  if (event.ctrlKey || event.altKey || event.metaKey) return "other";
  return event.shiftKey ? "shiftEnter" : "enter";
}

function focusByKeyboard(element) {
  element.focus();
  if (element.classList.contains("edit")) element.select();
}

// After the last stop Tab comes back to Go, and Shift with Tab goes the other way round.
function wrapTab(event) {
  const stops = tabStops();
  const at = stops.indexOf(document.activeElement);
  if (event.shiftKey && at === 0) {
    event.preventDefault();
    focusByKeyboard(stops[stops.length - 1]);
  } else if (!event.shiftKey && at === stops.length - 1) {
    event.preventDefault();
    focusByKeyboard(stops[0]);
  }
}

// Right and Down go to the next control of the same parent in tab order, Left and Up to the
// previous one, round and round; edit fields keep the arrows for their caret.
function moveByArrow(event) {
  const focused = document.activeElement;
  if (!focused || focused.classList.contains("edit")) return;
  const ring = focused.type === "radio" ? optionsOf(focused.name) : windowControls();
  const at = ring.indexOf(focused);
  if (at < 0) return;
  event.preventDefault();
  if (event.altKey) return;
  const target = ring[(at + ARROWS[event.key] + ring.length) % ring.length];
  focusByKeyboard(target);
  // An option reached by the keyboard becomes the chosen one.
  if (target.type === "radio" && !target.checked) target.click();
}

// buttonKey(button, key) runs what Enter on a push button does, the key as the core's key rule
// takes it ("enter", "shiftEnter", "other"); menuBar and errorBox are the page's; listenTo adds a
// listener that ends with the calculator.
export function connectKeys({ menuBar, errorBox, buttonKey, listenTo }) {
  // Alt pressed and let go with no other key between takes the keyboard to the menu bar.
  let altAlone = false;
  listenTo(document, "keydown", (event) => {
    altAlone = event.key === "Alt" && !event.repeat;
    if (errorBox.isOpen || menuBar.isActive()) return;
    if (event.key === "Tab" && !event.ctrlKey && !event.altKey) {
      wrapTab(event);
    } else if (event.key === "F10") {
      // As on the desktop, F10 takes the keyboard to the menu bar.
      event.preventDefault();
      menuBar.enter();
    } else if (event.key in ARROWS) {
      moveByArrow(event);
    }
  }, true);
  listenTo(document, "keyup", (event) => {
    if (event.key !== "Alt" || !altAlone || errorBox.isOpen) return;
    altAlone = false;
    event.preventDefault();
    if (menuBar.isActive()) menuBar.leave();
    else menuBar.enter();
  }, true);

  // Enter on a button does what the core's key rule says, not what the browser would (it presses
  // a button on Shift+Enter too): alone it presses the button, with Shift alone on Go it works
  // out the proportions only.
  for (const button of document.querySelectorAll("#Canvas > button")) {
    button.addEventListener("keydown", (event) => {
      if (event.key !== "Enter") return;
      event.preventDefault();
      event.stopPropagation();
      buttonKey(button, enterAsHeld(event));
    });
  }

  // A field reached by the keyboard selects its whole text, so typing replaces it; a click does not.
  let pointerFocus = false;
  listenTo(document, "pointerdown", () => {
    pointerFocus = true;
  }, true);
  listenTo(document, "pointerup", () => {
    pointerFocus = false;
  }, true);
  for (const field of document.querySelectorAll("#Canvas .edit")) {
    field.addEventListener("focus", () => {
      if (!pointerFocus) field.select();
    });
  }
}
