// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The menu bar: drop-downs opened by click or keyboard, items activated by click, Enter or Space,
// and the focus handed back where the user was when the bar is left. What an item does is not
// the bar's business: it hands the item's id to the activate callback.

const ITEM = '[role^="menuitem"]';

const step = (list, from, by) => list[(list.indexOf(from) + by + list.length) % list.length];

export class MenuBar {
  // activate(id) runs an item's command; home takes the focus when the bar is left and the user
  // was nowhere before; listenTo(target, type, handler) adds a listener that ends with the
  // calculator.
  constructor(bar, { activate, home, listenTo }) {
    this.bar = bar;
    this.onActivate = activate;
    this.home = home;
    // Where the user was before the menu bar took the focus; leaving the bar goes back there.
    this.focusOutside = null;
    bar.addEventListener("click", (event) => this.onClick(event));
    bar.addEventListener("keydown", (event) => this.onKey(event));
    // Once a menu is open, pointing at another item of the bar opens that one instead.
    bar.addEventListener("pointerover", (event) => {
      const item = event.target.closest(".bar-item");
      if (!item || !this.anyOpen() || this.isOpen(item)) return;
      item.focus();
      if (this.submenuOf(item)) this.openSubmenu(item, false);
      else this.closeSubmenus();
    });
    bar.addEventListener("focusout", (event) => {
      if (!bar.contains(event.relatedTarget)) this.closeSubmenus();
    });
    listenTo(document, "focusin", (event) => {
      const canvas = document.getElementById("Canvas");
      if (!bar.contains(event.target) && canvas.contains(event.target)) {
        this.focusOutside = event.target;
      }
    });
    listenTo(document, "pointerdown", (event) => {
      if (!bar.contains(event.target)) this.closeSubmenus();
    });
  }

  barItems() {
    return [...this.bar.querySelectorAll(".bar-item")];
  }

  isActive() {
    return this.bar.contains(document.activeElement);
  }

  // The keyboard goes to the bar's first item, as Alt or F10 take it there on the desktop.
  enter() {
    this.barItems()[0].focus();
  }

  leave() {
    this.closeSubmenus();
    (this.focusOutside?.isConnected ? this.focusOutside : this.home).focus();
  }

  submenuOf(item) {
    return item.getAttribute("aria-haspopup") === "menu" ? item.nextElementSibling : null;
  }

  isOpen(item) {
    return item.getAttribute("aria-expanded") === "true";
  }

  anyOpen() {
    return this.barItems().some((item) => this.isOpen(item));
  }

  openSubmenu(item, focusFirst) {
    this.closeSubmenus();
    const menu = this.submenuOf(item);
    if (!menu) return;
    menu.hidden = false;
    item.setAttribute("aria-expanded", "true");
    if (focusFirst) menu.querySelector(ITEM).focus();
  }

  closeSubmenus() {
    for (const item of this.barItems()) {
      const menu = this.submenuOf(item);
      if (!menu) continue;
      menu.hidden = true;
      item.setAttribute("aria-expanded", "false");
    }
  }

  // The command runs where the user was before opening the menu, as on the desktop.
  activate(item) {
    this.leave();
    this.onActivate(item.id);
  }

  onClick(event) {
    const item = event.target.closest(ITEM);
    if (!item) return;
    if (!this.submenuOf(item)) {
      this.activate(item);
    } else if (this.isOpen(item)) {
      this.leave();
    } else {
      item.focus();
      this.openSubmenu(item, false);
    }
  }

  onKey(event) {
    const item = event.target.closest(ITEM);
    if (!item) return;
    const inSubmenu = !item.classList.contains("bar-item");
    const barItem = inSubmenu ? item.closest(".menu").previousElementSibling : item;
    const moveAlongBar = (by) => {
      const next = step(this.barItems(), barItem, by);
      next.focus();
      if (inSubmenu && this.submenuOf(next)) this.openSubmenu(next, true);
      else this.closeSubmenus();
    };
    // Right and Left go the way the bar reads on the screen.
    const rightward = this.bar.dir === "rtl" ? -1 : 1;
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
          const entries = [...item.closest(".menu").querySelectorAll(ITEM)];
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
          this.leave();
        }
        break;
      case "F10":
      case "Tab":
        this.leave();
        break;
      default:
        return;
    }
    event.preventDefault();
    event.stopPropagation();
  }
}
