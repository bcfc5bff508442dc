// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The page is the window's twin: every control of the window definition at its place and size in
// CSS pixels with its caption, the frame's size, colours, stacking, the accessible names and
// descriptions of the desktop window, and no caption or line wider than its box.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { isDeepStrictEqual } from "node:util";
import { caseTable } from "./cases.mjs";
import { RESULT_LINE_COUNT } from "./core_facts.mjs";
import { choose, resultLines, typeInto, useSite } from "./page_support.mjs";
import { DEFINITION as definition, RESULT_LINES } from "./window_definition.mjs";

// The frame and every control of the window definition with its geometry and text. The page
// writer reads the definition through the same reader, so the Qt window's tests hold that
// reading against the window uic builds; here the page is held against it.
function windowDefinitionControls() {
  return definition.controls.map(({ class: kind, name, x, y, width, height, text }) =>
    ({ kind, name, x, y, width, height, text }));
}

// Where an element lies within its positioned parent, and how large it is.
async function placeOf(page, selector) {
  return page.evaluate((sel) => {
    const element = document.querySelector(sel);
    return { x: element.offsetLeft, y: element.offsetTop, width: element.offsetWidth,
      height: element.offsetHeight, parent: element.offsetParent.id,
      text: element.matches(".option") ? element.querySelector("span").textContent
        : element.matches("input") ? "" : element.textContent };
  }, selector);
}

// Accessible role, name and description as Chromium hands them to screen readers.
async function chromiumAccessibleOf(session, id) {
  const { root } = await session.send("DOM.getDocument", { depth: 0 });
  const { nodeId } = await session.send("DOM.querySelector", { nodeId: root.nodeId,
    selector: `#${id}` });
  const { nodes } = await session.send("Accessibility.getPartialAXTree", { nodeId,
    fetchRelatives: false });
  const node = nodes[0];
  return { role: node.role?.value, name: node.name?.value ?? "",
    description: node.description?.value ?? "" };
}

// Accessible role, name and description as a screen reader works them out from the page in any
// engine: the role written or the element's own, the name from aria-labelledby, aria-label, the
// element's labels or its text, the description from aria-describedby or its title.
async function domAccessibleOf(page, ids) {
  return page.evaluate((list) => {
    const ownRoles = { BUTTON: "button", A: "link" };
    const inputRoles = { text: "textbox", radio: "radio", checkbox: "checkbox" };
    const textOf = (element) => element.textContent.replace(/\s+/g, " ").trim();
    const referred = (element, attribute) => (element.getAttribute(attribute) ?? "").split(/\s+/)
      .filter((id) => id !== "").map((id) => textOf(document.getElementById(id))).join(" ");
    const nameOf = (element) => referred(element, "aria-labelledby") ||
      (element.getAttribute("aria-label") ?? "").trim() ||
      [...(element.labels ?? [])].map(textOf).join(" ") ||
      (element.matches("input, [role=textbox], [role=radiogroup], [role=menubar]") ? ""
        : textOf(element));
    return list.map((id) => {
      const element = document.getElementById(id);
      const role = element.getAttribute("role") ?? (element.localName === "input"
        ? inputRoles[element.type] : ownRoles[element.tagName]);
      return [id, role, nameOf(element),
        referred(element, "aria-describedby") || (element.getAttribute("title") ?? "")];
    });
  }, ids);
}

describe("the page is the window's twin", () => {
  const site = useSite();
  const controls = windowDefinitionControls();

  it("the definition names one line for each line the core writes", () => {
    assert.equal(RESULT_LINES.length, RESULT_LINE_COUNT);
  });

  it("holds every control of the definition and no other", async () => {
    const page = await site.open();
    // The page's own parts of a control (a description, a field's name) carry its id and more.
    const onPage = await page.evaluate(() => [...document.querySelectorAll(
      '#Canvas [id]:not([id*="-"])')].map((element) => element.id));
    assert.deepEqual(onPage.sort(), controls.map(({ name }) => name).sort());
    await page.context().close();
  });

  it("every control at its place and size, with its caption", async () => {
    const page = await site.open();
    const mismatches = [];
    for (const control of controls) {
      const selector = control.kind === "QRadioButton" ? `label[for="${control.name}"]`
        : `#${control.name}`;
      const place = await placeOf(page, selector);
      const expected = { x: control.x, y: control.y, width: control.width,
        height: control.height, text: control.text };
      const actual = { ...place };
      delete actual.parent;
      // A panel shows no caption of its own.
      if (control.kind === "QFrame") expected.text = actual.text;
      // Labels are as wide as their text, and options may widen to fit their caption.
      if (control.kind === "QLabel") expected.width = actual.width;
      if (control.kind === "QRadioButton" && actual.width >= control.width) {
        expected.width = actual.width;
      }
      // Compared member by member, not as JSON text: WebKitWebDriver hands back what the page
      // returned with its members in an order of its own.
      if (!isDeepStrictEqual(actual, expected)) {
        mismatches.push({ name: control.name, expected, actual });
      }
    }
    assert.deepEqual(mismatches, []);
    const frame = await page.evaluate(() => {
      const form = document.getElementById("Form1").getBoundingClientRect();
      return { width: form.width, height: form.height,
        caption: document.getElementById("Form1-caption").textContent };
    });
    const { width, height, caption } = definition.window;
    assert.deepEqual(frame, { width, height, caption });
    await page.context().close();
  });

  it("colours: info-background result panels, silver option groups", async () => {
    const page = await site.open();
    const colours = await page.evaluate(() => Object.fromEntries(
      ["Panel1", "Panel2", "Panel3", "Panel4", "Panel5", "label3", "Label10"].map((id) => [id,
        getComputedStyle(document.getElementById(id)).backgroundColor]).concat(
        [["RadioButton7", getComputedStyle(document.querySelector('label[for="RadioButton7"]'))
          .backgroundColor]])));
    const info = "rgb(255, 255, 225)";
    const silver = "rgb(192, 192, 192)";
    assert.deepEqual(colours, { Panel1: info, Panel2: info, Panel3: silver, Panel4: silver,
      Panel5: silver, label3: info, Label10: info, RadioButton7: silver });
    await page.context().close();
  });

  const STACKING_ROWS = [
    { tag: "Panel2 covers the row it shares with Panel1", point: [100, 240], on: "Panel2" },
    { tag: "the coefficient field lies above Panel1", point: [272, 220], on: "Edit5" },
    { tag: "the banner lies beneath nothing", point: [400, 40], on: "Image1" },
  ];
  for (const row of STACKING_ROWS) {
    it(`stacking: ${row.tag}`, async () => {
      const page = await site.open();
      const on = await page.evaluate(([x, y]) => {
        const canvas = document.getElementById("Canvas").getBoundingClientRect();
        const hit = document.elementFromPoint(canvas.left + x + 0.5, canvas.top + y + 0.5);
        return hit.closest("[id]").id;
      }, row.point);
      assert.equal(on, row.on);
      await page.context().close();
    });
  }

  // The desktop window's accessibility table, row for row, with the page's roles.
  const ACCESSIBLE_ROWS = caseTable("accessible_names.json").rows
    .filter((row) => row.ariaRole !== undefined)
    .map((row) => [row.control, row.ariaRole, row.name, row.description]);
  it("accessible names and descriptions as the desktop window's", async () => {
    const page = await site.open();
    assert.deepEqual(await domAccessibleOf(page, ACCESSIBLE_ROWS.map(([id]) => id)),
      ACCESSIBLE_ROWS);
    // Chromium hands over its own accessibility tree too, the one its screen readers read; the
    // other engines show theirs to no test client.
    if (site.engine === "chromium") {
      const session = await page.context().newCDPSession(page);
      const actual = [];
      for (const [id] of ACCESSIBLE_ROWS) {
        const { role, name, description } = await chromiumAccessibleOf(session, id);
        actual.push([id, role, name, description]);
      }
      await session.detach();
      assert.deepEqual(actual, ACCESSIBLE_ROWS);
    }
    // The two measurement fields are labelled by the bold text beside them.
    assert.deepEqual(await page.evaluate(() => ["Edit2", "Edit1"].map(
      (id) => [...document.getElementById(id).labels].map((label) => label.id))),
    [["Label1"], ["Label7"]]);
    await page.context().close();
  });

  const CLIP_ROWS = [
    { tag: "everyday", wrist: "18,9", weight: "76,5", options: ["RadioButton3", "RadioButton5",
      "RadioButton8"] },
    { tag: "negative and long numbers", wrist: "-17,77", weight: "-1,234", options: [
      "RadioButton1", "RadioButton6", "RadioButton7"] },
  ];
  for (const row of CLIP_ROWS) {
    it(`nothing clipped: ${row.tag}`, async () => {
      const page = await site.open();
      await typeInto(page, "Edit2", row.wrist);
      await typeInto(page, "Edit1", row.weight);
      for (const option of row.options) await choose(page, option);
      await page.click("#Button1");
      assert.ok((await resultLines(page)).every((line) => line !== ""));
      const clipped = await page.evaluate(() => {
        const found = [];
        const inside = (element, box, room) => {
          const own = element.getBoundingClientRect();
          const outer = box.getBoundingClientRect();
          if (own.right > outer.right - room + 0.01 || own.bottom > outer.bottom - room + 0.01) {
            found.push(`${element.id || element.textContent} ${own.right} > ${outer.right - room}`);
          }
        };
        for (const label of document.querySelectorAll("#Canvas .label")) {
          // Result lines stay inside their panel's bevel; headings inside the window.
          const panel = label.closest(".panel");
          inside(label, panel ?? document.getElementById("Canvas"), panel ? 2 : 0);
        }
        for (const button of document.querySelectorAll("#Canvas .button")) {
          if (button.scrollWidth > button.clientWidth) found.push(button.id);
        }
        for (const option of document.querySelectorAll("#Canvas .option")) {
          inside(option.querySelector("span"), option, 0);
          inside(option, option.closest(".panel"), 2);
          // The definition lets neighbouring options overlap by a pixel; a caption never runs
          // into the next option of its row (a group may hold a second row below).
          const next = option.nextElementSibling;
          const caption = option.querySelector("span").getBoundingClientRect();
          const after = next?.getBoundingClientRect();
          if (after && caption.right > after.left && caption.top < after.bottom
              && caption.bottom > after.top) {
            found.push(`${option.htmlFor} runs into ${next.htmlFor}`);
          }
        }
        return found;
      });
      assert.deepEqual(clipped, []);
      await page.context().close();
    });
  }
});
