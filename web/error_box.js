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
      if (this.returnTo?.isConnected) this.returnTo.focus();
      this.returnTo = null;
    });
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
