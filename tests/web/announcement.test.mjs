// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// What a screen reader is told after Go: one polite live region, read as a whole, holding the
// lines the run wrote, top to bottom, one per line, empty after a run that wrote none (the error
// box says why); given its text once per Go, so a Go that writes what the Go before wrote is told
// again. The result lines stay where the panels show them, outside the region. Read in every
// engine from the page's own markup, as a screen reader works it out, and in Chromium also in
// the accessibility tree it hands over.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { caseTable } from "./cases.mjs";
import { PROPORTION_LINE_COUNT } from "./core_facts.mjs";
import { RESULT_LINES, choose, closeErrorBox, typeInto, useSite } from "./page_support.mjs";

const { before: BEFORE, rows: FAILURES } = caseTable("failures.json");
const failure = (tag) => FAILURES.find((row) => row.tag === tag);
const written = (lines) => lines.filter((line) => line !== null);

// The runs of the shared tables: what is typed and chosen, and the lines the run writes.
const EVERYDAY_RUN = { fields: { wrist: BEFORE.wrist, weight: BEFORE.weight },
  options: BEFORE.options, lines: BEFORE.lines };
const failedRun = (tag) => ({ fields: failure(tag).fields, options: [],
  lines: written(failure(tag).lines), boxText: failure(tag).boxText });
// Shift+Enter on Go works out the proportions alone: the eight lines of the wrist.
const PROPORTIONS_RUN = { ...EVERYDAY_RUN, key: "Shift+Enter",
  lines: BEFORE.lines.slice(0, PROPORTION_LINE_COUNT) };
// Clear empties the lines, and leaves nothing told of them to be found.
const CLEAR = { button: "Button2", fields: {}, options: [], lines: [] };

// Each row: the runs of Go (or of another button) one after the other from a fresh page; what
// the live region was given, run by run (nothing for a run that wrote no line); and what it holds
// at the end.
const ROWS = [
  { tag: "a full Go", runs: [EVERYDAY_RUN] },
  { tag: "a Go that stops after eight lines", runs: [EVERYDAY_RUN, failedRun("empty weight")] },
  { tag: "a Go that stops after eleven lines", runs: [failedRun("bad offset")] },
  { tag: "a refused wrist after a full Go", runs: [EVERYDAY_RUN, failedRun("empty wrist")] },
  { tag: "the same Go twice in a row", runs: [EVERYDAY_RUN, EVERYDAY_RUN] },
  { tag: "the proportions alone after a full Go", runs: [EVERYDAY_RUN, PROPORTIONS_RUN] },
  { tag: "Clear after a full Go", runs: [EVERYDAY_RUN, CLEAR] },
];

// Records every text handed to the live region, as the page adds it.
function recordAnnouncements() {
  window.announced = [];
  document.addEventListener("DOMContentLoaded", () => {
    const region = document.querySelector("[aria-live]");
    if (!region) return;
    new MutationObserver((records) => {
      for (const record of records) {
        const added = record.type === "characterData" ? record.target.data
          : [...record.addedNodes].map((node) => node.textContent).join("");
        if (added !== "") window.announced.push(added);
      }
    }).observe(region, { childList: true, characterData: true, subtree: true });
  });
}

async function typeIntoRoles(page, fields) {
  for (const [role, text] of Object.entries(fields)) {
    const id = await page.evaluate((name) => document.querySelector(`[data-field="${name}"]`).id,
      role);
    await typeInto(page, id, text);
  }
}

// The live regions and the result lines outside them, from the page's markup: the outermost
// elements with aria-live, with their role, politeness, whether they are read as a whole (a
// status is unless it says otherwise) and their text; and the text of each result line that
// lies outside every region and is hidden from no screen reader.
async function whatTheMarkupTells(page) {
  return page.evaluate((lineIds) => {
    const regions = [...document.querySelectorAll("[aria-live]")]
      .filter((element) => element.parentElement.closest("[aria-live]") === null);
    const atomicByRole = { status: "true", alert: "true", log: "false" };
    const outside = lineIds.map((id) => document.getElementById(id))
      .filter((line) => line.closest("[aria-live]") === null &&
        line.closest("[aria-hidden=true]") === null && line.checkVisibility())
      .map((line) => line.textContent);
    return {
      regions: regions.map((region) => ({ role: region.getAttribute("role"),
        live: region.getAttribute("aria-live"),
        atomic: region.getAttribute("aria-atomic") ??
          atomicByRole[region.getAttribute("role")] ?? "false",
        hidden: region.closest("[aria-hidden=true]") !== null,
        text: region.textContent })),
      outside,
    };
  }, RESULT_LINES);
}

// The live regions and the static texts outside them, from Chromium's whole accessibility tree.
async function whatChromiumHands(page) {
  const session = await page.context().newCDPSession(page);
  const { nodes } = await session.send("Accessibility.getFullAXTree");
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const property = (node, name) => node.properties?.find((entry) => entry.name === name)
    ?.value.value;
  const texts = (node) => (node.role?.value === "StaticText" ? [node.name.value]
    : (node.childIds ?? []).flatMap((id) => texts(byId.get(id))));
  const isLive = (node) => node !== undefined && property(node, "live") !== undefined;
  const regions = nodes.filter((node) => !node.ignored && isLive(node) &&
    !isLive(byId.get(node.parentId)));
  const inRegions = new Set(regions.flatMap(function within(node) {
    return [node.nodeId, ...(node.childIds ?? []).flatMap((id) => within(byId.get(id)))];
  }));
  const outside = nodes.filter((node) => !node.ignored && !inRegions.has(node.nodeId) &&
    node.role?.value === "StaticText").map((node) => node.name.value);
  await session.detach();
  return {
    regions: regions.map((node) => ({ role: node.role?.value, live: property(node, "live"),
      text: texts(node).join("") })),
    outside,
  };
}

describe("what a screen reader is told after Go", () => {
  const site = useSite();

  for (const row of ROWS) {
    it(row.tag, async () => {
      const page = await site.open("de-DE", { initScripts: [{ script: recordAnnouncements }] });
      for (const run of row.runs) {
        await typeIntoRoles(page, run.fields);
        for (const option of run.options) await choose(page, option);
        await page.focus(`#${run.button ?? "Button1"}`);
        await page.keyboard.press(run.key ?? "Enter");
        assert.equal((await closeErrorBox(page))?.text, run.boxText);
      }
      const last = row.runs.at(-1).lines;
      const markup = await whatTheMarkupTells(page);
      assert.deepEqual(markup.regions, [{ role: "status", live: "polite", atomic: "true",
        hidden: false, text: last.join("\n") }]);
      assert.deepEqual(await page.evaluate(() => window.announced),
        row.runs.map((run) => run.lines.join("\n")).filter((text) => text !== ""));
      // The lines themselves are there as the panels show them, whatever the region says.
      assert.deepEqual(last.filter((line) => !markup.outside.includes(line)), []);
      if (site.engine === "chromium") {
        const { regions, outside } = await whatChromiumHands(page);
        assert.deepEqual(regions, [{ role: "status", live: "polite", text: last.join("\n") }]);
        assert.deepEqual(last.filter((line) => !outside.includes(line)), []);
      }
      await page.context().close();
    });
  }
});
