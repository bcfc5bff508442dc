// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// What the page does for a phone, beside the window's own behaviour: Enter (the keypad's Go key)
// in a measurement presses Go; on a screen narrower than the window frame the result lines are
// scrolled into view when a calculation writes them; the error box stays inside the part of the
// page the screen shows, whatever the zoom, with OK within a thumb's reach; and the site is
// handed to its service worker, so it opens again without network.
//
// Nothing here runs a calculation: Enter presses the Go button, and what Go does is the form's.

const element = (id) => document.getElementById(id);

// Whether the stylesheet lays the page out in one column: it says so in --layout, so the width
// at which it does is written in one place only.
function inOneColumn() {
  return getComputedStyle(document.documentElement).getPropertyValue("--layout").trim() ===
    "column";
}

// Enter alone, as a phone's Go key sends it; while a text is being composed it confirms the
// composition instead.
function pressGoOnEnter(field) {
  field.addEventListener("keydown", (event) => {
    if (event.key !== "Enter" || event.isComposing) return;
    if (event.shiftKey || event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    element("Button1").click();
  });
}

// Whatever wrote them (Go, its menu item, Enter), lines that now say something are shown; the
// lines' first panel goes to the top of the screen, the second follows beneath it.
function showWrittenLines() {
  const panels = [element("Panel1"), element("Panel2")];
  const observer = new MutationObserver(() => {
    if (!inOneColumn()) return;
    if (panels.every((panel) => panel.textContent === "")) return;
    panels[0].scrollIntoView({ block: "start" });
  });
  for (const panel of panels) {
    observer.observe(panel, { childList: true, characterData: true, subtree: true });
  }
}

// The box is placed in the visual viewport: the part of the page on the screen, which a pinch
// zoom makes smaller than the page's window. It is drawn at the screen's own scale, so a zoomed
// page shows it at its usual size, and on a narrow screen it sits at the bottom, under the
// thumb. Where the page is neither zoomed nor narrow, the browser's own centring stands.
function keepBoxOnScreen(box) {
  const view = window.visualViewport;
  const place = () => {
    if (!box.open) return;
    const zoomed = view.scale !== 1 || view.offsetLeft !== 0 || view.offsetTop !== 0;
    if (!zoomed && !inOneColumn()) {
      box.removeAttribute("style");
      return;
    }
    const margin = 8;
    const shrink = 1 / view.scale;
    // The room the box has, in its own (unzoomed) pixels.
    box.style.maxWidth = `${(view.width - 2 * margin) * view.scale}px`;
    box.style.maxHeight = `${(view.height - 2 * margin) * view.scale}px`;
    box.style.margin = "0";
    box.style.transformOrigin = "0 0";
    box.style.transform = `scale(${shrink})`;
    const width = box.offsetWidth * shrink;
    const height = box.offsetHeight * shrink;
    const left = view.offsetLeft + (view.width - width) / 2;
    const top = inOneColumn() ? view.offsetTop + view.height - height - margin
      : view.offsetTop + (view.height - height) / 2;
    box.style.left = `${left}px`;
    box.style.top = `${top}px`;
  };
  box.addEventListener("toggle", place);
  view.addEventListener("resize", place);
  view.addEventListener("scroll", place);
}

// Registered once the page has loaded, so the worker's fetching of the whole site never
// competes with the page's own start.
function registerServiceWorker() {
  if (!("serviceWorker" in navigator)) return;
  const register = () => navigator.serviceWorker.register("service_worker.js").catch(() => {
    // Without a worker the page works as before, only not offline; nothing to tell the user.
  });
  if (document.readyState === "complete") register();
  else window.addEventListener("load", register, { once: true });
}

// Called once the form has started.
export function connectPhone() {
  for (const field of document.querySelectorAll('#Canvas .edit[enterkeyhint="go"]')) {
    pressGoOnEnter(field);
  }
  showWrittenLines();
  keepBoxOnScreen(element("ErrorBox"));
  registerServiceWorker();
}
