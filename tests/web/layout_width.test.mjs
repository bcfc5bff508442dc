// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Where the page turns from the window's frame into one column, in every engine: below 631 px,
// the frame and the page's margin, it is one column as wide as the view; from there on the
// window's own 615 x 373 frame, nothing wider than the view. 447 px is the narrowest window
// WebKitGTK's MiniBrowser opens; narrower phones are measured in a frame of their width there
// (phone.test.mjs).

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { useSite } from "./page_support.mjs";

const ROWS = [
  { width: 447, layout: "column" },
  { width: 630, layout: "column" },
  { width: 631, layout: "frame" },
  { width: 800, layout: "frame" },
];

describe("the layout at each width", () => {
  const site = useSite();
  for (const row of ROWS) {
    it(`${row.width} px: ${row.layout === "column" ? "one column" : "the window frame"}`, async () => {
      const page = await site.open("en-US", { width: row.width, height: 700 });
      const measured = await page.evaluate(() => {
        const form = document.getElementById("Form1").getBoundingClientRect();
        const layout = getComputedStyle(document.documentElement).getPropertyValue("--layout");
        // Where the engine draws a scroll bar beside the column, the column leaves it room.
        const room = document.documentElement.clientWidth;
        return { view: innerWidth, room, column: layout.trim() === "column",
          frame: [Math.round(form.width), Math.round(form.height)],
          sideways: document.documentElement.scrollWidth > room };
      });
      assert.equal(measured.view, row.width);
      assert.equal(measured.sideways, false);
      assert.equal(measured.column, row.layout === "column");
      if (row.layout === "column") assert.equal(measured.frame[0], measured.room);
      else assert.deepEqual(measured.frame, [615, 373]);
      await page.close();
    });
  }
});
