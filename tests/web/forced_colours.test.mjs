// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// High contrast: with forced colours the browser drops every shadow and takes every colour from
// the user's theme. The window's frames must still show, and the control that has the focus must
// still be seen to have it. Chromium emulates forced colours; Firefox has them from its
// preference to use the user's colours always (engine.mjs).

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { engineLacks } from "./engine.mjs";
import { useSite } from "./page_support.mjs";

async function openForced(site) {
  const page = await site.open("de-DE", { forcedColours: true });
  assert.equal(await page.evaluate(() => matchMedia("(forced-colors: active)").matches), true);
  return page;
}

// The line drawn round each element: its outline, else its border; and whether its colour
// differs from the colour behind it.
function frameLinesOf(ids) {
  return ids.map((id) => {
    const element = document.getElementById(id);
    const style = getComputedStyle(element);
    const behind = getComputedStyle(element.parentElement).backgroundColor;
    if (style.outlineStyle !== "none" && parseFloat(style.outlineWidth) >= 1) {
      return { id, width: parseFloat(style.outlineWidth),
        differs: style.outlineColor !== behind && style.outlineColor !== style.backgroundColor };
    }
    const sides = ["Top", "Right", "Bottom", "Left"];
    const drawn = sides.every((side) => style[`border${side}Style`] !== "none");
    const width = Math.min(...sides.map((side) => parseFloat(style[`border${side}Width`])));
    return { id, width: drawn ? width : 0,
      differs: style.borderTopColor !== behind && style.borderTopColor !== style.backgroundColor };
  });
}

// What the region round a control looks like, with a margin for a mark drawn outside it.
async function lookOf(page, selector) {
  const box = await page.locator(selector).boundingBox();
  return page.screenshot({ clip: { x: box.x - 4, y: box.y - 4, width: box.width + 8,
    height: box.height + 8 } });
}

const FRAMES = ["Form1", "Panel1", "Panel2", "Panel3", "Panel4", "Panel5", "Button1", "Button2",
  "Button3", "Edit1", "Edit2"];

// Each control: where the focus starts, the keys that open the way (the menu), the keys that
// bring the focus to the control, and what to look at.
const FOCUS_ROWS = [
  { tag: "Go", from: "Edit2", keys: ["Shift+Tab"], id: "Button1", look: "#Button1" },
  { tag: "the wrist field", from: "Button1", keys: ["Tab"], id: "Edit2", look: "#Edit2" },
  { tag: "a coefficient field", from: "Edit3", keys: ["Tab"], id: "Edit4", look: "#Edit4" },
  { tag: "an option", from: "Edit5", keys: ["Tab"], id: "RadioButton1",
    look: 'label[for="RadioButton1"]' },
  { tag: "the menu bar", from: "Button1", keys: ["F10"], id: "N1", look: "#N1" },
  { tag: "a menu item", from: "Button1", setup: ["F10", "ArrowDown"], keys: ["ArrowDown"],
    id: "N3", look: "#N3" },
];

describe("forced colours", () => {
  const site = useSite();
  const skip = engineLacks("forced colours") ?? false;

  it("every frame keeps a line in a colour of its own", { skip }, async () => {
    const page = await openForced(site);
    const lines = await page.evaluate(frameLinesOf, FRAMES);
    assert.deepEqual(lines.map((line) => line.id), FRAMES);
    assert.deepEqual(lines.filter((line) => !(line.width >= 1 && line.differs)), []);
    await page.context().close();
  });

  for (const row of FOCUS_ROWS) {
    it(`${row.tag} shows that it has the focus`, { skip }, async () => {
      const page = await openForced(site);
      await page.focus(`#${row.from}`);
      for (const key of row.setup ?? []) await page.keyboard.press(key);
      const before = await lookOf(page, row.look);
      for (const key of row.keys) await page.keyboard.press(key);
      assert.equal(await page.evaluate(() => document.activeElement.id), row.id);
      assert.notDeepEqual(await lookOf(page, row.look), before);
      await page.context().close();
    });
  }
});
