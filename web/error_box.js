// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The modal error box: the message under a caption with the application title, a stop icon and
// one OK; afterwards the focus goes back where it was. The box is wired once, when the page
// starts: each showing only sets its text, so no listener of an earlier showing can reach a
// later one, however quickly one box follows another.

const byId = (id) => document.getElementById(id);

export class ErrorBox {
  constructor(title) {
    this.dialog = byId("ErrorBox");
    this.text = byId("ErrorBox-text");
    this.ok = byId("ErrorBox-OK");
    this.returnTo = null;
    byId("ErrorBox-caption").textContent = title;
    this.ok.addEventListener("click", () => this.dialog.close());
    this.dialog.addEventListener("close", () => {
      // A box that was opened again before this close arrived keeps the focus on its OK.
      if (this.dialog.open) return;
      // The close arrives a moment after the box closed: a user who has moved on since, a Tab
      // or a click further, keeps the focus where it went, and what they type goes there.
      if (this.returnTo?.isConnected && !this.focusMovedOn()) this.returnTo.focus();
      this.returnTo = null;
    });
  }

  // Somewhere other than the box, the page's body, or the control the focus goes back to.
  focusMovedOn() {
    const focused = document.activeElement;
    return focused !== null && focused !== document.body && focused !== this.returnTo &&
      !this.dialog.contains(focused);
  }

  get isOpen() {
    return this.dialog.open;
  }

  show(text) {
    this.text.textContent = text;
    if (!this.dialog.open) {
      this.returnTo = document.activeElement;
      this.dialog.showModal();
    }
    this.ok.focus();
  }
}
