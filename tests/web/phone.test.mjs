// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The page on a phone (touch, a mobile viewport, three device pixels per CSS pixel): below the
// window frame's width one column in the window's reading order, with text and targets a phone
// user can read and tap, nothing wider than the screen; the decimal keypad with a Go key; Enter
// in a measurement presses Go; the results scroll into view; the error box inside what the
// screen shows, zoomed or not. In every engine: a phone narrower than WebKitGTK's MiniBrowser
// opens is a frame of the phone's size there (engine.mjs), where its taps arrive as a mouse's.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { engineLacks } from "./engine.mjs";
import { REFUSED_BOX_TEXT_ENDING, everyLine } from "./core_facts.mjs";
import { EVERYDAY } from "./expected_lines.mjs";
import { LOCALE_SEPARATORS, RESULT_LINES, closeErrorBox, resultLines, useSite, withSeparator }
  from "./page_support.mjs";

const ACTIVE_NORMALLY_DUMP = ["RadioButton2", "RadioButton5", "RadioButton8"];

// Top to bottom on a narrow screen, below the menu bar; Go, Clear and Exit share a row.
const READING_ORDER = ["Image1", "Label1", "Edit2", "Label7", "Edit1", "Label11", "Panel3",
  "Label12", "Panel4", "Label13", "Panel5", "Button1", "Panel1", "Panel2"];
const BUTTON_ROW = ["Button1", "Button2", "Button3"];
// What a finger taps: the commands, the measurements, each option's whole row, the menu bar's
// items and the banner. The coefficient fields are as slight as in the window, not for tapping.
const TAP_TARGETS = "#Canvas .button, #Canvas .edit:not(.sliver), #Canvas .option, " +
  "#MainMenu1 .bar-item, #Image1";

async function openPhone(site, { width = 390, height = 844, locale = "en-US" } = {}) {
  const page = await site.open(locale, { width, height, touch: true, scale: 3 });
  await page.evaluate(() => document.fonts.ready);
  return page;
}

async function scriptErrors(page) {
  await page.settle();
  return page.scriptErrors;
}

// As a thumb does it: a tap into each measurement, typed digits, a tap on each option.
async function tapInEveryday(page, separator) {
  for (const [id, text] of [["Edit2", "17"], ["Edit1", "80"]]) {
    await page.tap(`#${id}`);
    await page.keyboard.insertText(text.replace(",", separator));
  }
  for (const option of ACTIVE_NORMALLY_DUMP) await page.tap(`label[for="${option}"]`);
}

// Everything the layout table checks, measured in the page.
async function layout(page, tapTargets) {
  return page.evaluate(({ order, row, targets }) => {
    const box = (element) => element.getBoundingClientRect();
    const form = document.getElementById("Form1");
    const shown = [...form.querySelectorAll("*")].filter((element) =>
      element.getClientRects().length > 0 && getComputedStyle(element).visibility === "visible");
    const outside = shown.filter((element) => {
      const { left, right } = box(element);
      return left < -0.01 || right > innerWidth + 0.01;
    }).map((element) => element.id || element.className || element.tagName);
    // The size of every text the page shows: its own text, and what is typed into a field.
    const hasText = (element) => [...element.childNodes].some((node) =>
      node.nodeType === Node.TEXT_NODE && node.textContent.trim() !== "");
    const textSizes = shown.filter((element) => hasText(element) || element.matches(".edit"))
      .map((element) => parseFloat(getComputedStyle(element).fontSize));
    const small = [...form.querySelectorAll(targets)].map((element) => {
      const { width, height } = box(element);
      return { name: element.id || element.htmlFor, width, height };
    }).filter(({ width, height }) => width < 44 || height < 44);
    const tops = order.map((id) => box(document.getElementById(id)).top);
    const buttons = row.map((id) => box(document.getElementById(id)));
    return {
      sideways: document.documentElement.scrollWidth > innerWidth,
      outside,
      smallestText: Math.min(...textSizes),
      small,
      inReadingOrder: tops.every((top, at) => at === 0 || top >= tops[at - 1]),
      menuOnTop: box(document.getElementById("MainMenu1")).bottom <= Math.min(...tops),
      buttonsInRow: buttons.every((button) => button.top === buttons[0].top) &&
        buttons.every((button, at) => at === 0 || button.left > buttons[at - 1].right),
      frame: [box(form).width, box(form).height],
    };
  }, { order: READING_ORDER, row: BUTTON_ROW, targets: tapTargets });
}

describe("the page on a phone", () => {
  const site = useSite();

  // 631 px holds the frame and the page's margin: from there on the page is the window's twin.
  const LAYOUT_ROWS = [
    { width: 320, column: true },
    { width: 360, column: true },
    { width: 390, column: true },
    { width: 630, column: true },
    { width: 631, column: false },
  ];
  for (const row of LAYOUT_ROWS) {
    it(`layout at ${row.width} px: ${row.column ? "one column" : "the window frame"}`, async () => {
      const page = await openPhone(site, { width: row.width });
      await tapInEveryday(page, ".");
      await page.tap("#Button1");
      assert.deepEqual((await resultLines(page)).filter((line) => line === ""), []);
      const measured = await layout(page, TAP_TARGETS);
      assert.equal(measured.sideways, false);
      assert.deepEqual(measured.outside, []);
      if (row.column) {
        assert.deepEqual(measured.small, []);
        assert.ok(measured.smallestText >= 16, `text of ${measured.smallestText} px`);
        assert.deepEqual([measured.inReadingOrder, measured.menuOnTop, measured.buttonsInRow],
          [true, true, true]);
        // The menus' items, too, are tall enough to tap.
        for (const menu of ["N1", "N5"]) {
          await page.tap(`#${menu}`);
          const items = await page.evaluate(() => [...document.querySelectorAll(
            ".menu:not([hidden]) .menu-item")].map((item) => item.getBoundingClientRect())
            .map(({ width, height }) => Math.min(width, height)));
          assert.ok(items.length > 0 && items.every((side) => side >= 44), `${menu}: ${items}`);
          await page.tap(`#${menu}`);
        }
      } else {
        // The window's own measures and its 11 px text, as on the desktop.
        assert.deepEqual(measured.frame, [615, 373]);
        assert.equal(measured.smallestText, 11);
      }
      assert.deepEqual(await scriptErrors(page), []);
      await page.context().close();
    });
  }

  for (const locale of ["de-DE", "en-US"]) {
    it(`${locale}: a tapped everyday Go shows its twelve lines on the screen`, async () => {
      const separator = LOCALE_SEPARATORS[locale];
      const page = await openPhone(site, { width: 390, height: 844, locale });
      await tapInEveryday(page, separator);
      await page.tap("#Button1");
      assert.equal(await closeErrorBox(page), null);
      assert.deepEqual(await resultLines(page), withSeparator(EVERYDAY, separator));
      const offScreen = await page.evaluate((ids) => ids.filter((id) => {
        const { top, bottom, left, right } = document.getElementById(id).getBoundingClientRect();
        return top < 0 || bottom > innerHeight || left < 0 || right > innerWidth;
      }), RESULT_LINES);
      assert.deepEqual(offScreen, []);
      await page.context().close();
    });
  }

  // A phone's keyboard reads the enterkeyhint attribute, which the page's script, too, finds the
  // measurements by; WebKitGTK has no enterKeyHint property (the attribute still stands, and Enter
  // still presses Go: the rows below), where an engine has it, it must say the same.
  const FIELD_ROWS = [
    { id: "Edit2", inputMode: "decimal", enterKeyHint: "go" },
    { id: "Edit1", inputMode: "decimal", enterKeyHint: "go" },
    { id: "Edit3", inputMode: "", enterKeyHint: "" },
    { id: "Edit4", inputMode: "", enterKeyHint: "" },
    { id: "Edit5", inputMode: "", enterKeyHint: "" },
  ];
  it("the measurements bring up the decimal keypad with a Go key", async () => {
    const page = await openPhone(site);
    const actual = await page.evaluate((ids) => ids.map((id) => {
      const field = document.getElementById(id);
      const hint = field.getAttribute("enterkeyhint") ?? "";
      return { id, inputMode: field.inputMode,
        enterKeyHint: "enterKeyHint" in field && field.enterKeyHint !== hint ?
          `the property says ${field.enterKeyHint}` : hint };
    }), FIELD_ROWS.map((row) => row.id));
    assert.deepEqual(actual, FIELD_ROWS);
    await page.context().close();
  });

  const ENTER_ROWS = [
    { tag: "Enter in the wrist presses Go", field: "Edit2", key: "Enter", lines: EVERYDAY },
    { tag: "Enter in the weight presses Go", field: "Edit1", key: "Enter", lines: EVERYDAY },
    { tag: "Shift+Enter in the wrist presses nothing", field: "Edit2", key: "Shift+Enter",
      lines: everyLine("") },
    { tag: "Enter in a coefficient field presses nothing", field: "Edit3", key: "Enter",
      lines: everyLine("") },
  ];
  for (const row of ENTER_ROWS) {
    it(row.tag, async () => {
      const page = await openPhone(site, { locale: "de-DE" });
      await tapInEveryday(page, ",");
      await page.focus(`#${row.field}`);
      await page.keyboard.press(row.key);
      assert.equal(await closeErrorBox(page), null);
      assert.deepEqual(await resultLines(page), row.lines);
      await page.context().close();
    });
  }

  // Zoomed in with two fingers and scrolled down, the screen shows a small part of the page; the
  // box must open inside that part, and OK in its lower half, under the thumb.
  const BOX_ROWS = [
    { tag: "unzoomed", zoom: 1 },
    { tag: "zoomed in twice and scrolled", zoom: 2 },
  ];
  for (const row of BOX_ROWS) {
    const lacking = row.zoom !== 1 ? engineLacks("pinch zoom") : null;
    it(`the error box inside the screen: ${row.tag}`, { skip: lacking ?? false }, async () => {
      const page = await openPhone(site, { width: 360, height: 740 });
      if (row.zoom !== 1) {
        // What a pinch leaves behind (headless chromium synthesizes no pinch gesture).
        const session = await page.context().newCDPSession(page);
        await session.send("Emulation.setPageScaleFactor", { pageScaleFactor: row.zoom });
        await page.evaluate(() => window.scrollTo(0, 300));
        await page.waitForFunction((zoom) => visualViewport.scale === zoom && scrollY > 0,
          row.zoom);
      }
      // The wrist is empty: Go reports it.
      await page.evaluate(() => document.getElementById("Button1").click());
      const placed = await page.evaluate(() => {
        const view = visualViewport;
        const box = document.getElementById("ErrorBox").getBoundingClientRect();
        const ok = document.getElementById("ErrorBox-OK").getBoundingClientRect();
        const within = (rect) => rect.left >= view.offsetLeft - 0.5 &&
          rect.top >= view.offsetTop - 0.5 &&
          rect.right <= view.offsetLeft + view.width + 0.5 &&
          rect.bottom <= view.offsetTop + view.height + 0.5;
        return { boxInside: within(box), okInside: within(ok),
          okInLowerHalf: ok.top >= view.offsetTop + view.height / 2,
          // What the finger meets: the OK button's size on the screen, in unzoomed pixels, and
          // the button itself at its centre.
          okOnScreen: Math.min(ok.width, ok.height) * view.scale >= 44,
          okAtItsCentre: document.elementFromPoint(ok.left + ok.width / 2,
            ok.top + ok.height / 2)?.id === "ErrorBox-OK" };
      });
      assert.deepEqual(placed, { boxInside: true, okInside: true, okInLowerHalf: true,
        okOnScreen: true, okAtItsCentre: true });
      const boxText = await page.evaluate(
        () => document.getElementById("ErrorBox-text").textContent);
      assert.ok(boxText.endsWith(REFUSED_BOX_TEXT_ENDING), boxText);
      // OK has the focus; Enter presses it (Playwright's pointer misses under an emulated zoom).
      await page.keyboard.press("Enter");
      assert.equal(await page.evaluate(() => document.getElementById("ErrorBox").open), false);
      await page.context().close();
    });
  }
});
