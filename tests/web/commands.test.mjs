// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The commands and keys: Tab order, Enter and Shift+Enter on Go, arrows, Clear, the menu bar by
// mouse and keyboard, the links and Exit.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { narrowestWidth } from "./engine.mjs";
import { ENERGY_LINE_COUNT, PROPORTION_LINE_COUNT, everyLine, optionTextWithComma,
  refusedBoxText } from "./core_facts.mjs";
import { EVERYDAY, WRIST_15, WRIST_17 } from "./expected_lines.mjs";
import { OPTION_GROUPS } from "./window_definition.mjs";
import { choose, closeErrorBox, fieldValues, resultLines, typeInto, useSite }
  from "./page_support.mjs";

// The addresses this build links to, as CMake hands them to the tests.
const { MADVIK_MAIL_LINK: MAIL_LINK, MADVIK_HOME_PAGE: HOME_PAGE, MADVIK_UPDATE_PAGE: UPDATE_PAGE }
  = process.env;
assert.ok(MAIL_LINK && HOME_PAGE && UPDATE_PAGE,
  "MADVIK_MAIL_LINK, MADVIK_HOME_PAGE and MADVIK_UPDATE_PAGE name the build's link addresses");

const focusedId = (page) => page.evaluate(() => document.activeElement.id);

async function enterEveryday(page) {
  await typeInto(page, "Edit2", "17");
  await typeInto(page, "Edit1", "80");
  for (const option of ["RadioButton2", "RadioButton5", "RadioButton8"]) await choose(page, option);
}

async function walk(page, key, steps) {
  const seen = [];
  for (let step = 0; step < steps; ++step) {
    await page.keyboard.press(key);
    seen.push(await focusedId(page));
  }
  return seen;
}

describe("commands and keys", () => {
  const site = useSite();

  const TAB_ROWS = [
    { tag: "no option chosen: each group at its first option", options: [],
      order: ["Edit2", "Button2", "Button3", "Edit1", "Edit3", "Edit4", "Edit5", "RadioButton1",
        "RadioButton4", "RadioButton7", "Button1"] },
    { tag: "a chosen group at its choice, the others at their first", options: ["RadioButton6"],
      order: ["Edit2", "Button2", "Button3", "Edit1", "Edit3", "Edit4", "Edit5", "RadioButton1",
        "RadioButton6", "RadioButton7", "Button1"] },
    { tag: "each group through its checked option", options: ["RadioButton3", "RadioButton4",
      "RadioButton8"], order: ["Edit2", "Button2", "Button3", "Edit1", "Edit3", "Edit4", "Edit5",
      "RadioButton3", "RadioButton4", "RadioButton8", "Button1"] },
  ];
  for (const row of TAB_ROWS) {
    it(`Tab order, ${row.tag}`, async () => {
      const page = await site.open();
      assert.equal(await focusedId(page), "Button1");
      for (const option of row.options) await choose(page, option);
      await page.focus("#Button1");
      assert.deepEqual(await walk(page, "Tab", row.order.length), row.order);
      // Shift with Tab goes the same way back.
      const back = [...row.order].reverse().slice(1).concat("Button1").slice(0, row.order.length);
      assert.deepEqual(await walk(page, "Shift+Tab", row.order.length), back);
      await page.context().close();
    });
  }

  // A user without a mouse, from a fresh page: Tab to each field and type, Tab on into each
  // group, choose with the arrows or with Space, Tab round to Go and press Enter.
  it("the keyboard alone gets the twelve lines from a fresh page", async () => {
    const page = await site.open();
    const steps = [
      ["Tab", "Edit2"], ["type 17"], ["Tab", "Button2"], ["Tab", "Button3"], ["Tab", "Edit1"],
      ["type 80"], ["Tab", "Edit3"], ["Tab", "Edit4"], ["Tab", "Edit5"],
      ["Tab", "RadioButton1"], ["ArrowRight", "RadioButton2"],
      ["Tab", "RadioButton4"], ["ArrowRight", "RadioButton5"],
      ["Tab", "RadioButton7"], [" ", "RadioButton7"], ["ArrowRight", "RadioButton8"],
      ["Tab", "Button1"], ["Enter", "Button1"],
    ];
    for (const [key, focused] of steps) {
      if (key.startsWith("type ")) await page.keyboard.type(key.slice(5));
      else await page.keyboard.press(key);
      if (focused) assert.equal(await focusedId(page), focused, `after ${key}`);
    }
    assert.equal(await closeErrorBox(page), null);
    assert.deepEqual(await resultLines(page), EVERYDAY);
    await page.context().close();
  });

  it("Space checks the option Tab reached, and Tab then comes back to that one", async () => {
    const page = await site.open();
    await page.focus("#Edit5");
    await page.keyboard.press("Tab");
    await page.keyboard.press(" ");
    assert.deepEqual(await page.evaluate(() => [document.getElementById("RadioButton1").checked,
      document.getElementById("Edit3").value]), [true, "0,8"]);
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    await page.focus("#Edit5");
    await page.keyboard.press("Tab");
    assert.equal(await focusedId(page), "RadioButton3");
    assert.deepEqual(await fieldValues(page, ["Edit3"]), ["1,7"]);
    await page.context().close();
  });

  it("on a narrow screen the page opens at its top, unscrolled, Go focused", async () => {
    const page = await site.open();
    // A small phone's width, or the narrowest the engine's window gives, one column all the same.
    await page.setViewportSize({ width: Math.max(360, narrowestWidth()), height: 640 });
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
    // Go lies below the fold in one column; focusing it scrolls nothing, and nothing is wider
    // than the screen.
    assert.deepEqual(await page.evaluate(() => [document.activeElement.id, scrollX, scrollY,
      document.documentElement.scrollWidth > innerWidth]), ["Button1", 0, 0, false]);
    await page.context().close();
  });

  it("a field reached by Tab selects its text, so typing replaces it", async () => {
    const page = await site.open();
    await typeInto(page, "Edit2", "17");
    await page.focus("#Button1");
    await page.keyboard.press("Tab");
    await page.keyboard.type("15");
    assert.deepEqual(await fieldValues(page, ["Edit2"]), ["15"]);
    await page.context().close();
  });

  const ENTER_ROWS = [
    { tag: "Enter on Go runs both calculations", key: "Enter", lines: EVERYDAY },
    { tag: "Shift+Enter on Go runs the proportions only", key: "Shift+Enter",
      lines: [...WRIST_17, ...Array(ENERGY_LINE_COUNT).fill("")] },
    { tag: "Space on Go presses it", key: " ", lines: EVERYDAY },
    { tag: "digits typed on Go change nothing", key: "7", lines: everyLine("") },
  ];
  for (const row of ENTER_ROWS) {
    it(row.tag, async () => {
      const page = await site.open();
      await enterEveryday(page);
      // The way-of-life text carries the comma of de-DE, the language these pages open in.
      await page.focus("#Button1");
      await page.keyboard.press(row.key);
      assert.equal(await closeErrorBox(page), null);
      assert.deepEqual(await resultLines(page), row.lines);
      assert.deepEqual(await fieldValues(page, ["Edit2", "Edit1"]), ["17", "80"]);
      await page.context().close();
    });
  }

  // Only a plain Enter presses a button; with Shift it presses neither Clear nor Exit.
  const BUTTON_ENTER_ROWS = [
    { tag: "Enter on Clear clears", button: "Button2", key: "Enter", cleared: true },
    { tag: "Shift+Enter on Clear leaves the lines", button: "Button2", key: "Shift+Enter",
      cleared: false },
    { tag: "Shift+Enter on Exit keeps the calculator", button: "Button3", key: "Shift+Enter",
      cleared: false },
    { tag: "Ctrl+Enter on Clear leaves the lines", button: "Button2", key: "Control+Enter",
      cleared: false },
  ];
  for (const row of BUTTON_ENTER_ROWS) {
    it(row.tag, async () => {
      const page = await site.open();
      await enterEveryday(page);
      await page.click("#Button1");
      await page.focus(`#${row.button}`);
      await page.keyboard.press(row.key);
      assert.equal(await page.locator("#Form1").count(), 1);
      assert.deepEqual(await resultLines(page), row.cleared ? everyLine("") : EVERYDAY);
      assert.deepEqual(await fieldValues(page, ["Edit2", "Edit1"]),
        row.cleared ? ["", ""] : ["17", "80"]);
      await page.context().close();
    });
  }

  it("Enter at once after the start reports the empty wrist", async () => {
    const page = await site.open();
    await page.keyboard.press("Enter");
    const box = await closeErrorBox(page);
    assert.equal(box.text, refusedBoxText(""));
    await page.context().close();
  });

  it("Clear empties the measurements and lines and keeps the options", async () => {
    const page = await site.open();
    await enterEveryday(page);
    await page.click("#Button1");
    assert.deepEqual(await resultLines(page), EVERYDAY);
    await page.click("#Button2");
    assert.deepEqual(await resultLines(page), everyLine(""));
    assert.deepEqual(await fieldValues(page, ["Edit2", "Edit1", "Edit3", "Edit4", "Edit5"]),
      ["", "", "1,2", "17", "-497"]);
    assert.deepEqual(await page.evaluate(() => [2, 5, 8].map(
      (n) => document.getElementById(`RadioButton${n}`).checked)), [true, true, true]);
    // A second Go needs only new measurements.
    await typeInto(page, "Edit2", "15");
    await typeInto(page, "Edit1", "80");
    await page.click("#Button1");
    assert.deepEqual(await resultLines(page),
      [...WRIST_15, ...EVERYDAY.slice(PROPORTION_LINE_COUNT)]);
    await page.context().close();
  });

  const ARROW_ROWS = [
    { tag: "Right on Clear reaches the results panel", from: "Button2", key: "ArrowRight",
      to: "Panel1" },
    { tag: "Left on Go wraps round to the last group", from: "Button1", key: "ArrowLeft",
      to: "Panel5" },
    { tag: "Down on Exit reaches the energy panel", from: "Button3", key: "ArrowDown",
      to: "Panel2" },
    { tag: "Alt holds the focus", from: "Button1", key: "Alt+ArrowRight", to: "Button1" },
  ];
  for (const row of ARROW_ROWS) {
    it(`arrows: ${row.tag}`, async () => {
      const page = await site.open();
      await page.focus(`#${row.from}`);
      await page.keyboard.press(row.key);
      assert.equal(await focusedId(page), row.to);
      await page.context().close();
    });
  }

  it("arrows inside an option group choose and write, round and round", async () => {
    const page = await site.open();
    // The goal's options by their place in the group, whatever its size: -1 is the last.
    const goal = (place) => OPTION_GROUPS.at(-1).options.at(place);
    await choose(page, goal(-2).name);
    const steps = [["ArrowRight", goal(-1)], ["ArrowRight", goal(0)], ["ArrowUp", goal(-1)],
      ["ArrowLeft", goal(-2)]];
    for (const [key, option] of steps) {
      await page.keyboard.press(key);
      assert.equal(await focusedId(page), option.name);
      assert.equal(await page.evaluate((id) => document.getElementById(id).checked, option.name),
        true);
      assert.deepEqual(await fieldValues(page, ["Edit5"]), [optionTextWithComma(option.role)]);
    }
    // The other groups are untouched.
    assert.deepEqual(await fieldValues(page, ["Edit3", "Edit4"]), ["", ""]);
    await page.context().close();
  });

  // Placed in another order (a definition that moves "Sportsman" before "Active"), each option
  // still writes its own coefficient, as the window binds each option's handler by its name.
  it("each option writes its own coefficient wherever it is placed", async () => {
    const movesSportsmanBeforeActive = () => {
      // Before the page's modules run, which is when the page parses its last element.
      document.addEventListener("readystatechange", () => {
        if (document.readyState !== "interactive") return;
        const active = document.querySelector('label[for="RadioButton2"]');
        active.before(document.querySelector('label[for="RadioButton3"]'));
      });
    };
    const page = await site.open("de-DE", { initScripts: [{ script: movesSportsmanBeforeActive }] });
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll("#Panel3 input")]
      .map((option) => option.id)), ["RadioButton1", "RadioButton3", "RadioButton2"]);
    const written = [];
    for (const option of ["RadioButton2", "RadioButton3", "RadioButton1"]) {
      await choose(page, option);
      written.push((await fieldValues(page, ["Edit3"]))[0]);
    }
    assert.deepEqual(written, ["1,2", "1,7", "0,8"]);
    await page.context().close();
  });

  it("choosing the checked option again writes nothing", async () => {
    const page = await site.open();
    await choose(page, "RadioButton5");
    await typeInto(page, "Edit4", "20");
    await choose(page, "RadioButton5");
    assert.deepEqual(await fieldValues(page, ["Edit4"]), ["20"]);
    await page.context().close();
  });

  const MENU_ROWS = [
    { tag: "Menu, Go ! by mouse", clicks: ["#N1", "#N3"], lines: EVERYDAY },
    { tag: "Menu, Clear by mouse", clicks: ["#Button1", "#N1", "#N2"], lines: everyLine("") },
  ];
  for (const row of MENU_ROWS) {
    it(row.tag, async () => {
      const page = await site.open();
      await enterEveryday(page);
      await page.focus("#Edit1");
      for (const selector of row.clicks) await page.click(selector);
      assert.deepEqual(await resultLines(page), row.lines);
      assert.equal(await page.locator("#N1 + .menu").isHidden(), true);
      // The focus is back where the user was before the menu.
      assert.equal(await focusedId(page), row.clicks[0] === "#Button1" ? "Button1" : "Edit1");
      await page.context().close();
    });
  }

  it("with a menu open, pointing at another item of the bar opens that one", async () => {
    const page = await site.open();
    await page.click("#N1");
    await page.hover("#N5");
    assert.deepEqual(await page.evaluate(() => ["N1", "N5"].map(
      (id) => document.getElementById(id).getAttribute("aria-expanded"))), ["false", "true"]);
    assert.equal(await page.locator("#N6").isVisible(), true);
    await page.click("#N6");
    assert.deepEqual(await page.evaluate(() => window.openedAddresses.map((o) => o.address)),
      [MAIL_LINK]);
    await page.context().close();
  });

  it("the menu bar by keyboard: F10, arrows, Enter, Escape", async () => {
    const page = await site.open();
    await enterEveryday(page);
    await page.focus("#Edit1");
    await page.keyboard.press("F10");
    assert.equal(await focusedId(page), "N1");
    await page.keyboard.press("ArrowRight");
    assert.equal(await focusedId(page), "N5");
    await page.keyboard.press("ArrowRight");
    assert.equal(await focusedId(page), "N7");
    await page.keyboard.press("ArrowRight");
    assert.equal(await focusedId(page), "N1");
    await page.keyboard.press("ArrowDown");
    assert.equal(await page.getAttribute("#N1", "aria-expanded"), "true");
    assert.deepEqual(await walk(page, "ArrowDown", 3), ["N3", "N4", "N2"]);
    await page.keyboard.press("Escape");
    assert.equal(await focusedId(page), "N1");
    assert.equal(await page.getAttribute("#N1", "aria-expanded"), "false");
    await page.keyboard.press("Enter");
    assert.equal(await focusedId(page), "N2");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    // Go ! ran, and the focus went back to the field the user left for the menu.
    assert.deepEqual(await resultLines(page), EVERYDAY);
    assert.equal(await focusedId(page), "Edit1");
    await page.keyboard.press("Alt");
    assert.equal(await focusedId(page), "N1");
    await page.keyboard.press("Escape");
    assert.equal(await focusedId(page), "Edit1");
    await page.context().close();
  });

  const DIRECTION_ROWS = [
    { locale: "en-US", direction: "ltr", leftOfMenu: "N7" },
    { locale: "ar-EG", direction: "rtl", leftOfMenu: "N5" },
  ];
  for (const row of DIRECTION_ROWS) {
    it(`the menu bar reads as the language does: ${row.locale}`, async () => {
      const page = await site.open(row.locale);
      const order = await page.evaluate(() => ["N1", "N5", "N7"].map(
        (id) => Math.round(document.getElementById(id).getBoundingClientRect().left)));
      const readingOrder = row.direction === "ltr" ? [...order].sort((a, b) => a - b)
        : [...order].sort((a, b) => b - a);
      assert.deepEqual(order, readingOrder);
      await page.keyboard.press("F10");
      await page.keyboard.press("ArrowLeft");
      assert.equal(await focusedId(page), row.leftOfMenu);
      // Each drop-down opens under its item's leading edge, inside the window.
      for (const id of ["N1", "N5"]) {
        await page.click(`#${id}`);
        const placed = await page.evaluate(([item, rtl]) => {
          const own = document.getElementById(item).getBoundingClientRect();
          const menu = document.querySelector(`#${item} + .menu`).getBoundingClientRect();
          const form = document.getElementById("Form1").getBoundingClientRect();
          // Firefox lays boxes out in sixtieths of a pixel, so the two edges may differ by less
          // than one; a menu under the wrong edge is off by its own width.
          const near = (a, b) => Math.abs(a - b) < 0.5;
          return { leading: rtl ? near(menu.right, own.right) : near(menu.left, own.left),
            inside: menu.left >= form.left && menu.right <= form.right };
        }, [id, row.direction === "rtl"]);
        assert.deepEqual(placed, { leading: true, inside: true }, id);
        await page.keyboard.press("Escape");
      }
      await page.context().close();
    });
  }

  it("a click into a field puts the caret there and selects nothing", async () => {
    const page = await site.open();
    await typeInto(page, "Edit2", "17");
    await page.focus("#Button1");
    await page.click("#Edit2");
    assert.equal(await page.evaluate(() => {
      const field = document.getElementById("Edit2");
      return field.selectionEnd - field.selectionStart;
    }), 0);
    await page.context().close();
  });

  const LINK_ROWS = [
    { tag: "Help ! writes to the author", clicks: ["#N5", "#N6"],
      request: { address: MAIL_LINK, target: "_self" } },
    { tag: "the banner opens the home page in a new tab", clicks: ["#Image1"],
      request: { address: HOME_PAGE, target: "_blank",
        features: "noopener,noreferrer" } },
    { tag: "Update opens the update page in a new tab", clicks: ["#N7"],
      request: { address: UPDATE_PAGE, target: "_blank",
        features: "noopener,noreferrer" } },
  ];
  for (const row of LINK_ROWS) {
    it(`links: ${row.tag}`, async () => {
      const page = await site.open();
      await enterEveryday(page);
      await page.click("#Button1");
      for (let time = 0; time < 2; ++time) {
        for (const selector of row.clicks) await page.click(selector);
      }
      // One request per use; a page in a new tab that cannot reach back into this one.
      assert.deepEqual(await page.evaluate(() => window.openedAddresses),
        [row.request, row.request]);
      assert.deepEqual(await resultLines(page), EVERYDAY);
      assert.equal(await page.getAttribute("#N7", "aria-checked"), "true");
      assert.equal(await page.url(), site.site.url);
      await page.context().close();
    });
  }

  it("Exit closes a tab the browser lets the page close", async () => {
    const opener = await site.open();
    // A tab opened by a script is one a script may close: a button of the test's own opens it
    // with the real window.open, clicked as a user would, which no engine's popup blocker stops.
    await opener.evaluate((url) => {
      const button = document.createElement("button");
      button.id = "test-opens-a-tab";
      button.textContent = "open";
      Object.assign(button.style, { position: "fixed", left: "0", top: "0", zIndex: "99" });
      button.addEventListener("click", () => window.realOpen(url, "_blank"));
      document.body.append(button);
    }, site.site.url);
    const page = await opener.tabOpenedBy(() => opener.click("#test-opens-a-tab"));
    await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
    // The click's own promise may fail as the page goes away under it; the close is what counts.
    await Promise.all([page.untilClosed(), page.click("#Button3").catch(() => {})]);
    assert.equal(await page.isClosed(), true);
    await opener.context().close();
  });

  it("Exit in a tab the browser keeps open says the calculator was closed", async () => {
    const page = await site.open();
    await page.goto(`${site.site.url}?again`);
    await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
    await page.click("#N1");
    await page.click("#N4");
    await page.waitForFunction(() => document.querySelector(".closed") !== null);
    assert.equal(await page.locator("#Form1").count(), 0);
    assert.deepEqual(await page.evaluate(() =>
      [...document.querySelectorAll("body > :not(dialog):not([hidden]):not(script)")]
        .map((element) => element.textContent)),
    ["The calculator was closed. Reload the page to start it again."]);
    // Keys and clicks on what is left reach nothing of the calculator that is gone.
    for (const key of ["Tab", "F10", "Alt", "ArrowRight", "Enter"]) await page.keyboard.press(key);
    await page.mouse.click(20, 20);
    await page.settle();
    assert.deepEqual(page.scriptErrors, []);
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
    assert.equal(await page.locator("#Form1").count(), 1);
    await page.context().close();
  });
});
