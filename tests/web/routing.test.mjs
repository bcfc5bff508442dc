// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The page's wiring held against the core: every control and menu item the page carries a role
// for (data-command, data-option, written from the window definition), worked as a user works
// it, changes the page as the core's perform says for that role, and Enter in each of its forms
// on each push button does what the core's performKey says.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { closeErrorBox, useSite } from "./page_support.mjs";

// The addresses this build links to, as CMake hands them to the tests, by the links' roles.
const ADDRESSES = { mail: process.env.MADVIK_MAIL_LINK, homePage: process.env.MADVIK_HOME_PAGE,
  updatePage: process.env.MADVIK_UPDATE_PAGE };
assert.ok(Object.values(ADDRESSES).every(Boolean),
  "MADVIK_MAIL_LINK, MADVIK_HOME_PAGE and MADVIK_UPDATE_PAGE name the build's link addresses");

// What the fields hold before a control is worked: a full run, with coefficients no option writes,
// so that an option's text shows wherever it lands (a German page: the comma).
const TEXTS_BEFORE = { wrist: "17", weight: "80", factor: "15", coefficient: "2", offset: "100" };

// Every control with a role, as the page was written: its id, the role, and the menu it is in.
function controlsWithRoles() {
  return [...document.querySelectorAll("[data-command], [data-option]")].map((control) => ({
    id: control.id, role: control.dataset.command ?? control.dataset.option,
    kind: control.dataset.command !== undefined ? "command" : "option",
    menu: control.closest("ul.menu")?.getAttribute("aria-labelledby") ?? null,
    pushButton: control.tagName === "BUTTON",
  }));
}

// Fills the fields and the lines, and asks the core, in an instance of its own told the same
// browser text as the page, what the action changes in that state.
async function prepareAndAsk(page, call) {
  return page.evaluate(async ({ texts, call: [name, ...roles] }) => {
    for (const [role, text] of Object.entries(texts)) {
      document.querySelector(`#Canvas [data-field="${role}"]`).value = text;
    }
    document.querySelectorAll("#Canvas [data-result-line]").forEach((line) => {
      line.textContent = `line ${line.dataset.resultLine} before`;
    });
    const { default: MadvikCore } = await import("./madvik.js");
    const core = await MadvikCore();
    const decimal = new Intl.NumberFormat(navigator.language, { numberingSystem: "latn" })
      .formatToParts(1.5).find((part) => part.type === "decimal")?.value ?? "";
    core.useRegionalText(decimal);
    return core[name](...roles, texts);
  }, { texts: TEXTS_BEFORE, call });
}

// Exit closes the tab where the browser lets a page close it (Firefox does so for the tab its
// driver opened) and else leaves the page saying that the calculator was closed. True when the
// tab itself is gone.
async function untilClosedShows(page) {
  for (;;) {
    if (await page.isClosed()) return true;
    if (await page.evaluate(() => document.querySelector(".closed") !== null)) return false;
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

// What the page shows after the action, compared with the change the core named.
async function assertPageShows(page, change, box) {
  const shown = await page.evaluate(() => ({
    fields: Object.fromEntries([...document.querySelectorAll("#Canvas [data-field]")]
      .map((field) => [field.dataset.field, field.value])),
    lines: [...document.querySelectorAll("#Canvas [data-result-line]")]
      .sort((a, b) => a.dataset.resultLine - b.dataset.resultLine).map((line) => line.textContent),
    opened: window.openedAddresses.map((request) => request.address),
    closed: document.querySelector(".closed") !== null,
  }));
  if (change?.close) {
    assert.equal(shown.closed, true, "closed");
    return;
  }
  assert.deepEqual(shown.fields, { ...TEXTS_BEFORE, ...change?.fields });
  assert.deepEqual(shown.lines, shown.lines.map((_, place) => change?.lines[place]
    ?? `line ${place} before`));
  assert.equal(box?.text ?? "", change?.boxText ?? "");
  assert.deepEqual(shown.opened, change?.link ? [ADDRESSES[change.link]] : []);
  assert.equal(shown.closed, false);
}

describe("every role does what the core says", () => {
  const site = useSite();
  let controls = [];

  it("the page carries a role for every control that does something", async () => {
    const page = await site.open();
    controls = await page.evaluate(controlsWithRoles);
    const commands = new Set(controls.filter((c) => c.kind === "command").map((c) => c.role));
    const options = controls.filter((c) => c.kind === "option").map((c) => c.role);
    // Go, Clear and Exit twice each (buttons and menu), the three links once.
    assert.deepEqual([...commands].sort(),
      ["clear", "exit", "go", "homePage", "mail", "updatePage"]);
    assert.equal(new Set(options).size, options.length, `an option role twice: ${options}`);
    await page.context().close();
  });

  it("each control with a role, worked as a user does, changes what the core says", async (t) => {
    assert.ok(controls.length > 0, "the roles were read first");
    for (const control of controls) {
      await t.test(`${control.id} (${control.role})`, async () => {
        const page = await site.open();
        const change = await prepareAndAsk(page, ["perform", control.role]);
        assert.notEqual(change, null, `the core knows no ${control.role}`);
        if (control.menu !== null) await page.click(`#${control.menu}`);
        await page.click(control.kind === "option" ? `label[for="${control.id}"]`
          : `#${control.id}`);
        if (change.close && await untilClosedShows(page)) return;
        const box = change.boxText !== "" ? await closeErrorBox(page) : null;
        await assertPageShows(page, change, box);
        await page.context().close();
      });
    }
  });

  const KEYS = [
    { press: "Enter", key: "enter" },
    { press: "Shift+Enter", key: "shiftEnter" },
    { press: "Control+Enter", key: "other" },
    { press: "Alt+Enter", key: "other" },
  ];
  it("Enter in each form on each push button does what the core says", async (t) => {
    const buttons = controls.filter((control) => control.pushButton);
    assert.ok(buttons.length > 0, "the roles were read first");
    for (const button of buttons) {
      for (const { press, key } of KEYS) {
        await t.test(`${button.id} (${button.role}), ${press}`, async () => {
          const page = await site.open();
          const change = await prepareAndAsk(page, ["performKey", button.role, key]);
          await page.focus(`#${button.id}`);
          // Where Exit closes the tab on the key going down, releasing it has nowhere to go.
          const pressing = page.keyboard.press(press);
          await (change?.close ? pressing.catch(() => {}) : pressing);
          if (change?.close && await untilClosedShows(page)) return;
          const box = change !== null && change.boxText !== "" ? await closeErrorBox(page) : null;
          await assertPageShows(page, change, box);
          await page.context().close();
        });
      }
    }
  });
});
