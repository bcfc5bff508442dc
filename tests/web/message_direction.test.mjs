// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The error box's message is the program's English sentence: it reads left to right on the
// screen with Arabic or Hebrew typed into the wrist field, the typed text in its own direction
// inside the quotes, in an English and an Arabic browser alike, and on a page whose root a
// translation or a user style has turned right to left. The menu bar meanwhile reads as the
// browser's language does. Read on the laid-out positions of the message's pieces.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { caseTable } from "./cases.mjs";
import { closeErrorBox, typeInto, useSite } from "./page_support.mjs";

const { rows: ROWS } = caseTable("message_direction.json");

const SETTINGS = [
  { tag: "en-US", locale: "en-US", menuBar: "ltr" },
  { tag: "ar-EG", locale: "ar-EG", menuBar: "rtl" },
  { tag: "ar-EG, the page turned right to left", locale: "ar-EG", rootDirection: "rtl",
    menuBar: "rtl" },
];

// The message's pieces from left to right as laid out: each piece found in the message's text,
// placed by the left edge of the characters it shows (isolate marks show none).
function piecesLeftToRight(pieces) {
  const node = document.getElementById("ErrorBox-text").firstChild;
  const text = node.data;
  const placed = pieces.map((piece) => {
    const start = text.indexOf(piece);
    if (start < 0 || text.indexOf(piece, start + 1) >= 0) return { piece, left: NaN };
    const range = document.createRange();
    range.setStart(node, start);
    range.setEnd(node, start + piece.length);
    const rects = [...range.getClientRects()].filter((rect) => rect.width > 0);
    return { piece, left: Math.min(...rects.map((rect) => rect.left)),
      top: Math.min(...rects.map((rect) => rect.top)) };
  });
  const lines = new Set(placed.map((entry) => Math.round(entry.top)));
  return { oneLine: lines.size === 1,
    order: [...placed].sort((a, b) => a.left - b.left).map((entry) => entry.piece) };
}

describe("the message keeps its own direction", () => {
  const site = useSite();

  for (const setting of SETTINGS) {
    for (const row of ROWS) {
      it(`${setting.tag}: ${row.tag}`, async () => {
        const page = await site.open(setting.locale);
        if (setting.rootDirection) {
          await page.evaluate((direction) => {
            document.documentElement.dir = direction;
          }, setting.rootDirection);
        }
        await typeInto(page, "Edit2", row.wrist);
        await page.click("#Button1");
        assert.equal(await page.evaluate(() => document.getElementById("ErrorBox").open), true);
        assert.deepEqual(await page.evaluate(piecesLeftToRight, row.leftToRight),
          { oneLine: true, order: row.leftToRight });
        assert.equal(await page.evaluate(() =>
          getComputedStyle(document.getElementById("MainMenu1")).direction), setting.menuBar);
        assert.equal((await closeErrorBox(page)).text, row.boxText);
        assert.deepEqual(page.scriptErrors, []);
        await page.context().close();
      });
    }
  }
});
