// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Where the keyboard is: every stop Tab and the menu keys reach from a fresh page shows a mark a
// user sees, in the window's colours, on a phone and in forced colours. Each key is pressed
// between two screenshots; round the control it reached, the pixels that changed with a contrast
// of at least 3:1 between before and after must cover at least a line of one pixel round the
// control (the caret, which blinks, is left out of the screenshots). The coefficient fields,
// slivers in the window, open with the focus to a readable width with their name beside them,
// above their neighbours, and go back to their place and size when the focus leaves.
// In every engine: the pictures are of the whole page (engine.mjs); the phone is a frame of its
// width in WebKitGTK's MiniBrowser, and forced colours are Chromium's and Firefox's.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { caseTable } from "./cases.mjs";
import { engineLacks } from "./engine.mjs";
import { choose, fieldValues, useSite } from "./page_support.mjs";
import { contrastRatio, decodePng } from "./pixels.mjs";

const option = (id) => ({ id, look: `label[for="${id}"]` });

// From a fresh page, where Go has the focus: each key and the stop it reaches, in order.
const STOPS = [
  ["Tab", "Edit2"], ["Tab", "Button2"], ["Tab", "Button3"], ["Tab", "Edit1"], ["Tab", "Edit3"],
  ["Tab", "Edit4"], ["Tab", "Edit5"], ["Tab", option("RadioButton1")],
  ["Tab", option("RadioButton4")], ["Tab", option("RadioButton7")], ["Tab", "Button1"],
  ["F10", "N1"], ["ArrowRight", "N5"], ["ArrowRight", "N7"], ["ArrowRight", "N1"],
  ["ArrowDown", "N2"], ["ArrowDown", "N3"], ["ArrowDown", "N4"],
].map(([key, stop]) => ({ key, ...(typeof stop === "string" ? { id: stop, look: `#${stop}` }
  : stop) }));

const MODES = [
  { tag: "light", options: { width: 800, height: 600 } },
  { tag: "phone", options: { width: 390, height: 844, touch: true } },
  { tag: "forced colours", options: { width: 800, height: 600, forcedColours: true },
    lacking: engineLacks("forced colours") },
];

// A mark may lie a few pixels outside its control.
const MARGIN = 4;

async function openIn(site, mode) {
  const page = await site.open("en-US", mode.options);
  await page.evaluate(() => document.fonts.ready);
  return page;
}

// Every script error and console error the page gave so far.
async function errorsOf(page) {
  await page.settle();
  return [...page.scriptErrors, ...page.consoleMessages
    .filter((message) => message.type === "error").map((message) => message.text)];
}

// The box of what shows a stop, in the page's own coordinates (full-page screenshots), with the
// margin round it.
async function areaOf(page, selector) {
  return page.evaluate(([sel, margin]) => {
    const box = document.querySelector(sel).getBoundingClientRect();
    return { left: box.left + scrollX - margin, top: box.top + scrollY - margin,
      right: box.right + scrollX + margin, bottom: box.bottom + scrollY + margin,
      perimeter: 2 * (box.width + box.height) };
  }, [selector, MARGIN]);
}

const inside = (area, x, y) => x >= area.left && x < area.right && y >= area.top &&
  y < area.bottom;

// Pixels of the area that changed between the two pictures with a contrast of 3:1 or more,
// leaving out those round the stop the key left, whose own mark goes away.
function markPixels(before, after, area, left) {
  let count = 0;
  const right = Math.min(Math.ceil(area.right), before.width, after.width);
  const bottom = Math.min(Math.ceil(area.bottom), before.height, after.height);
  for (let y = Math.max(0, Math.floor(area.top)); y < bottom; ++y) {
    for (let x = Math.max(0, Math.floor(area.left)); x < right; ++x) {
      if (left && inside(left, x, y)) continue;
      if (contrastRatio(before.at(x, y), after.at(x, y)) >= 3) ++count;
    }
  }
  return count;
}

const screenshot = async (page) => decodePng(await page.screenshot({ fullPage: true }));
const focusedId = (page) => page.evaluate(() => document.activeElement.id);

// The coefficient fields, with an option that writes into each and the name a screen reader
// gives it (the shared table of accessible names).
const NAMES = Object.fromEntries(caseTable("accessible_names.json").rows
  .map((row) => [row.control, row.name]));
const COEFFICIENT_ROWS = [
  { field: "Edit3", option: "RadioButton3", from: "Edit1", tabs: 1 },
  { field: "Edit4", option: "RadioButton6", from: "Edit1", tabs: 2 },
  { field: "Edit5", option: "RadioButton7", from: "Edit1", tabs: 3 },
].map((row) => ({ ...row, name: NAMES[row.field] }));

// Every control of the canvas but the field and its name, where it lies.
function placesBesides(field) {
  return [...document.querySelectorAll("#Canvas > *, #Canvas .option")]
    .filter((element) => element.id !== field && element.id !== `${field}-name`)
    .map((element) => {
      const box = element.getBoundingClientRect();
      return `${element.id || element.htmlFor} ${box.left},${box.top} ${box.width}x${box.height}`;
    });
}

// What the user sees of a coefficient field and of its name.
function coefficientLook(field) {
  const input = document.getElementById(field);
  const box = input.getBoundingClientRect();
  const name = document.getElementById(`${field}-name`);
  const nameBox = name?.getBoundingClientRect();
  const shown = (rect) => rect && rect.width > 0 && rect.height > 0;
  const onTop = (element, rect) => shown(rect) && document.elementFromPoint(
    rect.left + rect.width / 2, rect.top + rect.height / 2) === element;
  const style = getComputedStyle(input);
  const measure = document.createElement("canvas").getContext("2d");
  measure.font = style.font;
  const room = input.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  return {
    width: input.offsetWidth,
    // The whole value in view, with room for two digits more.
    wholeValueShown: input.scrollWidth <= input.clientWidth,
    roomy: room >= measure.measureText(`${input.value}00`).width,
    fieldOnTop: onTop(input, box),
    nameShown: shown(nameBox) ? name.textContent : "",
    nameOnTop: onTop(name, nameBox),
    nameInView: shown(nameBox) && nameBox.left >= 0 && nameBox.right <= innerWidth,
    // Beside the field: in the same row, with little room between the two.
    beside: shown(nameBox) && nameBox.bottom > box.top && nameBox.top < box.bottom &&
      Math.min(Math.abs(box.left - nameBox.right), Math.abs(nameBox.left - box.right)) <= 12,
  };
}

describe("focus marks", () => {
  const site = useSite();

  for (const mode of MODES) {
    it(`${mode.tag}: every stop from a fresh page shows a mark of 3:1`,
      { skip: mode.lacking ?? false }, async () => {
      const page = await openIn(site, mode);
      assert.equal(await focusedId(page), "Button1");
      let left = await areaOf(page, "#Button1");
      const table = [];
      for (const stop of STOPS) {
        const before = await screenshot(page);
        await page.keyboard.press(stop.key);
        const after = await screenshot(page);
        const area = await areaOf(page, stop.look);
        const pixels = markPixels(before, after, area, left);
        table.push({ stop: stop.id, focused: await focusedId(page),
          marked: pixels >= area.perimeter, pixels, needed: Math.ceil(area.perimeter) });
        left = area;
      }
      const expected = table.map((row) => ({ ...row, focused: row.stop, marked: true }));
      assert.deepEqual(table, expected);
      assert.deepEqual(await errorsOf(page), []);
      await page.context().close();
    });
  }

  for (const mode of MODES.slice(0, 2)) {
    for (const row of COEFFICIENT_ROWS) {
      it(`${mode.tag}: ${row.field} opens readable with its name while it has the focus`,
        async () => {
          const page = await openIn(site, mode);
          await choose(page, row.option);
          const [value] = await fieldValues(page, [row.field]);
          assert.notEqual(value, "");
          const designed = await page.evaluate(coefficientLook, row.field);
          const places = await page.evaluate(placesBesides, row.field);
          await page.focus(`#${row.from}`);
          for (let tab = 0; tab < row.tabs; ++tab) await page.keyboard.press("Tab");
          assert.equal(await focusedId(page), row.field);
          const focused = await page.evaluate(coefficientLook, row.field);
          assert.deepEqual(
            { ...focused, width: focused.width > designed.width },
            { width: true, wholeValueShown: true, roomy: true, fieldOnTop: true,
              nameShown: row.name, nameOnTop: true, nameInView: true, beside: true });
          // Nothing else moved to make room.
          assert.deepEqual(await page.evaluate(placesBesides, row.field), places);

          // A key typed there is seen where it goes.
          await page.keyboard.press("End");
          await page.keyboard.type("5");
          assert.deepEqual(await fieldValues(page, [row.field]), [`${value}5`]);
          assert.equal((await page.evaluate(coefficientLook, row.field)).wholeValueShown, true);

          // Once the focus leaves, the field is the sliver it was and its name is gone.
          for (let tab = 0; tab < row.tabs; ++tab) await page.keyboard.press("Shift+Tab");
          assert.equal(await focusedId(page), row.from);
          const after = await page.evaluate(coefficientLook, row.field);
          assert.deepEqual([after.width, after.nameShown], [designed.width, ""]);
          assert.deepEqual(await page.evaluate(placesBesides, row.field), places);
          assert.deepEqual(await errorsOf(page), []);
          await page.context().close();
        });
    }
  }
});
