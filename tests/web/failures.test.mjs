// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Every failure as the window shows it: a modal box captioned with the application title, a stop
// icon, the message with its closing period and one OK; the lines already written stay; the
// focus goes back where it was and the page goes on working.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { caseTable } from "./cases.mjs";
import { everyLine, refusedBoxText } from "./core_facts.mjs";
import { EVERYDAY } from "./expected_lines.mjs";
import { choose, closeErrorBox, resultLines, typeInto, useSite } from "./page_support.mjs";

// The failure rows the desktop window's tests run, from the shared table: fields by role, the
// box text, and the lines after it, null where a line keeps its text from the run before.
const { before: BEFORE, again: AGAIN, rows: ROWS } = caseTable("failures.json");
const linesAfter = (row) => row.lines.map((line, index) => line ?? BEFORE.lines[index]);

async function typeIntoRoles(page, fields) {
  for (const [role, text] of Object.entries(fields)) {
    const id = await page.evaluate((name) => document.querySelector(`[data-field="${name}"]`).id,
      role);
    await typeInto(page, id, text);
  }
}

async function enterEveryday(page) {
  await typeIntoRoles(page, { wrist: BEFORE.wrist, weight: BEFORE.weight });
  for (const option of BEFORE.options) await choose(page, option);
}

describe("failures", () => {
  const site = useSite();
  for (const row of ROWS) {
    it(row.tag, async () => {
      const page = await site.open("de-DE");
      await enterEveryday(page);
      await page.click("#Button1");
      assert.deepEqual(await resultLines(page), BEFORE.lines);

      await typeIntoRoles(page, row.fields);
      await page.focus("#Button1");
      await page.keyboard.press("Enter");
      const box = await closeErrorBox(page);
      assert.deepEqual(box, { caption: "madvik", text: row.boxText, modal: true, stopIcon: true,
        buttons: ["OK"], focused: "ErrorBox-OK" });
      assert.deepEqual(await resultLines(page), linesAfter(row));
      // Closed, the box gives the focus back to Go, and nothing of the text became markup.
      assert.equal(await page.evaluate(() => document.activeElement.id), "Button1");
      assert.equal(await page.locator("#ErrorBox img, #Canvas img:not(#Image1 img)").count(), 0);
      assert.deepEqual(await page.evaluate(() => window.policyViolations), []);

      // The page goes on working.
      await typeIntoRoles(page, AGAIN);
      await page.click("#Button1");
      assert.equal(await closeErrorBox(page), null);
      assert.deepEqual(await resultLines(page), BEFORE.lines);
      await page.context().close();
    });
  }

  // The box keeps the first and the last 80 characters of a long paste around an ellipsis, as
  // the core shortens it for every front end; a character is a code point, an emoji one.
  const shortened = (typed) => {
    const characters = [...typed];
    return `${characters.slice(0, 80).join("")}\u2026${characters.slice(-80).join("")}`;
  };
  const LONG_PASTES = [
    { tag: "a megabyte", typed: `1${"7".repeat((1 << 20) - 2)}2` },
    { tag: "emoji", typed: "\u{1F600}".repeat(3000) },
  ];
  for (const { tag, typed } of LONG_PASTES) {
    it(`${tag} pasted into a field gives a box with its start and its end that fits the screen`,
      async () => {
        const page = await site.open("de-DE");
        // WebKit keeps at most 524,288 characters in a text field, whatever is put in it: the
        // box quotes what the field holds.
        const held = await page.evaluate((text) => {
          document.getElementById("Edit2").value = text;
          return document.getElementById("Edit2").value;
        }, typed);
        assert.equal(held, site.engine === "webkit" ? typed.slice(0, 1 << 19) : typed);
        await page.click("#Button1");
        const fit = await page.evaluate(() => {
          const box = document.getElementById("ErrorBox").getBoundingClientRect();
          const ok = document.getElementById("ErrorBox-OK").getBoundingClientRect();
          return { inside: box.top >= 0 && box.bottom <= innerHeight && box.right <= innerWidth,
            okShown: ok.bottom <= innerHeight && ok.top >= 0 };
        });
        assert.deepEqual(fit, { inside: true, okShown: true });
        const box = await closeErrorBox(page);
        assert.equal(box.text, refusedBoxText(shortened(held)));
        assert.deepEqual(await resultLines(page), everyLine(""));
        await page.context().close();
      });
  }

  // A box may open while the close of the one before is still on its way to the page (a busy
  // browser delivers it late): the new box keeps a working OK all the same.
  it("boxes in quick succession keep their OK working", async () => {
    const page = await site.open("de-DE");
    await page.click("#Button1");
    const afterRounds = await page.evaluate(async () => {
      const ok = document.getElementById("ErrorBox-OK");
      const go = document.getElementById("Button1");
      // Closed and opened again within one task, so every close arrives after the next opening.
      for (let round = 0; round < 20; ++round) {
        ok.click();
        go.click();
      }
      await new Promise((resolve) => setTimeout(resolve, 0));
      return { open: document.getElementById("ErrorBox").open, focused: document.activeElement.id };
    });
    assert.deepEqual(afterRounds, { open: true, focused: "ErrorBox-OK" });
    const box = await closeErrorBox(page);
    assert.equal(box.text, refusedBoxText(""));
    assert.equal(await page.evaluate(() => document.getElementById("ErrorBox").open), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), "Button1");
    await page.context().close();
  });

  // The box's close arrives a moment after OK: a user who has moved the focus by then (a Tab, a
  // click on a field) keeps it there, and what they type is not lost.
  for (const control of ["Edit1", "Edit3", "Button2"]) {
    it(`the focus moved to ${control} right after OK stays there`, async () => {
      const page = await site.open("de-DE");
      await page.click("#Button1");
      const focused = await page.evaluate(async (id) => {
        document.getElementById("ErrorBox-OK").click();
        document.getElementById(id).focus();
        await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
        return { open: document.getElementById("ErrorBox").open, focused: document.activeElement.id };
      }, control);
      assert.deepEqual(focused, { open: false, focused: control });
      if (control === "Edit1") {
        await page.keyboard.insertText("80");
        assert.equal(await page.evaluate(() => document.getElementById("Edit1").value), "80");
      }
      await page.context().close();
    });
  }

  it("Escape closes the box as OK does", async () => {
    const page = await site.open("de-DE");
    await enterEveryday(page);
    await page.click("#Button1");
    await typeInto(page, "Edit2", "");
    const clear = await page.locator("#Button2").boundingBox();
    await page.click("#Button1");
    assert.equal(await page.evaluate(() => document.getElementById("ErrorBox").open), true);
    // While the box is open the window behind it takes no click: Clear stays unpressed.
    await page.mouse.click(clear.x + clear.width / 2, clear.y + clear.height / 2);
    await page.keyboard.press("Escape");
    assert.equal(await page.evaluate(() => document.getElementById("ErrorBox").open), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), "Button1");
    assert.deepEqual(await resultLines(page), EVERYDAY);
    await page.context().close();
  });
});
