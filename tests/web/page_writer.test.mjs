// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The page writer: every value of the window definition reaches the page as text, never as
// markup; the roles of the result lines and fields become data attributes; and a definition that
// contradicts itself stops the build instead of giving a page that only seems to work. The width
// the writer holds the frame to is where every engine turns the built page into one column.

import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, describe, it } from "node:test";
import { fileURLToPath } from "node:url";
import { useSite } from "./page_support.mjs";
import { RESULT_LINES } from "./window_definition.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const writer = path.join(here, "..", "..", "web", "make_page.py");
const stylesheet = path.join(here, "..", "..", "web", "page.css");
const entry = path.join(here, "..", "..", "web", "page.js");
const definitionPath = process.env.MADVIK_WINDOW_DEFINITION;
// The resource file is named relative to the definition; a copy elsewhere names it by full path.
const definition = readFileSync(definitionPath, "utf8").replace(
  /<include location="([^"]+)"\/>/,
  (_, location) => `<include location="${path.resolve(path.dirname(definitionPath), location)}"/>`);

const scratch = mkdtempSync(path.join(tmpdir(), "madvik-page-writer-"));
after(() => rmSync(scratch, { recursive: true, force: true }));

// The addresses as the build settings hand them over; the home page's query needs escaping.
const LINKS = { mail: "mailto:author@madvik.example.org", home: "http://madvik.example.org/?a=1&b=2",
  update: "http://madvik.example.org/madvik.htm" };

let runs = 0;
// Writes the page from a definition text; the page's text, or what the writer said on stopping.
// The head start is the one the build names.
function writePage(definitionText, entryModule = entry, look = stylesheet,
  headStart = "head_start.js") {
  const folder = path.join(scratch, String(++runs));
  const ui = path.join(scratch, `${runs}.ui`);
  writeFileSync(ui, definitionText);
  const run = spawnSync("python3", [writer, "--ui", ui, "--css", look,
    "--entry", entryModule, "--head-start", headStart, "--built-module", "madvik.js",
    "--mail-link", LINKS.mail,
    "--home-page", LINKS.home, "--update-page", LINKS.update,
    "--name", "Madvik", "--description", "A calculator", "--out", folder],
  { encoding: "utf8" });
  if (run.status !== 0) return { stopped: run.stderr };
  return { page: readFileSync(path.join(folder, "index.html"), "utf8"), folder };
}

// Replaces exactly one occurrence, so a row cannot silently test the unchanged definition.
function changed(from, to) {
  assert.equal(definition.split(from).length, 2, `${from} occurs once in the definition`);
  return definition.replace(from, to);
}

// The definition with one result line moved to another line's place.
function lineGivenPlace(name, place) {
  const pattern = new RegExp(`(name="${name}">(?:(?!<widget )[\\s\\S])*?name="(?:proportion|energy)Line" stdset="0">\\s*<number>)\\d+`);
  assert.match(definition, pattern);
  return definition.replace(pattern, `$1${place}`);
}

describe("the page writer", () => {
  it("writes each result line's place and each field's role from the definition", () => {
    const { page } = writePage(definition);
    const lines = [...page.matchAll(/<span id="(\w+)" class="label" data-result-line="(\d+)">/g)]
      .map(([, id, place]) => [+place, id]);
    // The lines as the definition's reader hands them to the tests, which the Qt window's tests
    // hold against the window uic builds.
    assert.deepEqual(lines, RESULT_LINES.map((id, place) => [place, id]));
    const fields = Object.fromEntries([...page.matchAll(/<input [^>]*id="(\w+)"[^>]*data-field="(\w+)"/g)]
      .map(([, id, role]) => [role, id]));
    assert.deepEqual(fields, { wrist: "Edit2", weight: "Edit1", factor: "Edit4",
      coefficient: "Edit3", offset: "Edit5" });
  });

  it("reads the banner's file and size from the picture the definition names", () => {
    const { page } = writePage(definition);
    // A dense screen takes the same picture at twice its size, in WebP.
    assert.match(page, new RegExp('<picture><source type="image/webp" media="\\(min-resolution: ' +
      '1\\.5dppx\\)" srcset="banner-2x\\.webp 2x"><img src="banner\\.jpg" alt="" width="309" ' +
      'height="76"'));
  });

  it("links each component to the address the build settings give it", () => {
    const { page } = writePage(definition);
    assert.match(page, /<a id="Image1" class="picture" href="http:\/\/madvik\.example\.org\/\?a=1&amp;b=2"/);
    assert.match(page, /<div id="N6" [^>]*data-address="mailto:author@madvik\.example\.org">/);
    assert.match(page, /<div id="N7" [^>]*data-address="http:\/\/madvik\.example\.org\/madvik\.htm">/);
  });

  it("preloads the page's modules, the core's loader first, and runs the entry", () => {
    const { page } = writePage(definition);
    const preloads = [...page.matchAll(/<link rel="modulepreload" href="([^"]+)">/g)].map((m) => m[1]);
    assert.equal(preloads[0], "madvik.js");
    assert.deepEqual(preloads.slice(1).sort(), ["browser_locale.js", "error_box.js", "form.js",
      "keys.js", "menu_bar.js", "page.js", "phone.js"]);
    assert.match(page, /<script type="module" src="page\.js"><\/script>/);
  });

  // The head start is asked for before anything else the head names, and run as soon as it is
  // here (async), not in the page's order after the stylesheet; a preload of it would only
  // repeat the request.
  it("names the head start first in the head, as a script run the moment it arrives", () => {
    const { page } = writePage(definition);
    const head = page.slice(page.indexOf("<head>"), page.indexOf("</head>"));
    const fetched = [...head.matchAll(/<(?:link rel="(?:stylesheet|modulepreload|preload)" href|script [^>]*src)="([^"]+)"/g)]
      .map((m) => m[1]);
    assert.equal(fetched[0], "head_start.js", fetched.join(" "));
    assert.equal(fetched.filter((file) => file === "head_start.js").length, 1, fetched.join(" "));
    assert.match(head, /<script type="module" async="" src="head_start\.js"><\/script>/);
  });

  // Every visitor downloads the modules; the lines of comment alone are for the program's
  // developers. Each copy keeps its licence header and every line of code, in order.
  it("copies each module without its lines of comment alone", () => {
    const { page, folder } = writePage(definition);
    const modules = [...page.matchAll(/(?:modulepreload" href|script [^>]*src)="([^"]+)"/g)]
      .map((m) => m[1]).filter((name, at, all) => name !== "madvik.js" && all.indexOf(name) === at);
    assert.ok(modules.includes("page.js") && modules.includes("head_start.js"), modules.join(" "));
    for (const name of modules) {
      const lines = (text) => text.split("\n");
      const source = lines(readFileSync(path.join(path.dirname(entry), name), "utf8"));
      const expected = source.filter((line) => !/^\s*\/\//.test(line) || line.includes("SPDX-"));
      assert.ok(expected.length < source.length, `${name} has comments to leave out`);
      assert.deepEqual(lines(readFileSync(path.join(folder, name), "utf8")), expected, name);
    }
  });

  it("stops on a head start that is no module of the page", () => {
    const outcome = writePage(definition, entry, stylesheet, "gone.js");
    assert.equal(outcome.page, undefined);
    assert.match(outcome.stopped, /the head start gone\.js is no module of the page/);
  });

  it("stops on a module that imports what the site does not hold", () => {
    const module = path.join(scratch, "entry.js");
    writeFileSync(module, 'import MadvikCore from "./madvik.js";\nimport { Form } from "./gone.js";\n');
    const outcome = writePage(definition, module);
    assert.equal(outcome.page, undefined);
    assert.match(outcome.stopped, /imports gone\.js, which is no module of the site/);
  });

  it("writes markup in a caption or a name as text", () => {
    const { page } = writePage(changed("<string>Go ! </string>", "<string>&lt;b&gt;Go &amp; \"on\"&lt;/b&gt;</string>")
      .replace("<string>Wrist circumference in centimetres</string>",
        "<string>wrist\" onfocus=\"alert(1)</string>"));
    assert.match(page, /<button type="button" id="Button1" class="button" aria-label="Go"[^>]*>&lt;b&gt;Go &amp; "on"&lt;\/b&gt;<\/button>/);
    assert.match(page, /aria-label="wrist&quot; onfocus=&quot;alert\(1\)"/);
    assert.doesNotMatch(page, /<b>|\sonfocus="/);
  });

  const CONTRADICTIONS = [
    { tag: "a result line's place given twice", says: /result lines' places/,
      definition: () => lineGivenPlace("Label4", 0) },
    { tag: "a field role given twice", says: /field role is given twice/,
      definition: () => changed("<string>weight</string>", "<string>wrist</string>") },
    { tag: "a tab order that is not the controls' order", says: /tab order/,
      definition: () => changed("<tabstop>Button2</tabstop>\n    <tabstop>Panel1</tabstop>",
        "<tabstop>Panel1</tabstop>\n    <tabstop>Button2</tabstop>") },
    { tag: "a banner that no resource file holds", says: /is in no resource file/,
      definition: () => changed(":/madvik/banner.jpg", ":/madvik/missing.jpg") },
    { tag: "a frame wider than the stylesheet's one-column width allows",
      says: /one column below 631 px, but the frame and its margin need 716 px/,
      definition: () => changed("<width>615</width>\n        <height>373</height>",
        "<width>700</width>\n        <height>373</height>") },
  ];
  // The one-column query as the page's stylesheet writes it, and what the writer says of others.
  const QUERIES = [
    { tag: "the range form, which Safari before 16.4 does not read",
      query: "@media (width < 631px) {", says: /no one-column media query/ },
    { tag: "a width the frame does not need", query: "@media (max-width: 700.98px) {",
      says: /one column below 701 px, but the frame and its margin need 631 px/ },
  ];
  for (const [at, row] of QUERIES.entries()) {
    it(`stops on a one-column query in ${row.tag}`, () => {
      const look = readFileSync(stylesheet, "utf8");
      assert.equal(look.split("@media (max-width: 630.98px) {").length, 2);
      const changedLook = path.join(scratch, `look-${at}.css`);
      writeFileSync(changedLook, look.replace("@media (max-width: 630.98px) {", row.query));
      const outcome = writePage(definition, entry, changedLook);
      assert.equal(outcome.page, undefined);
      assert.match(outcome.stopped, row.says);
    });
  }

  for (const row of CONTRADICTIONS) {
    it(`stops on ${row.tag}`, () => {
      const outcome = writePage(row.definition());
      assert.equal(outcome.page, undefined);
      assert.match(outcome.stopped, row.says);
    });
  }
});

// The width the frame and the page's margin need, as the writer says it on a one-column query
// that misses it: the one number the stylesheet's query must follow.
function widthTheFrameNeeds() {
  const look = path.join(scratch, "look-missing.css");
  writeFileSync(look, readFileSync(stylesheet, "utf8")
    .replace(/@media \(max-width: \d+\.98px\) \{/, "@media (max-width: 9998.98px) {"));
  const { stopped } = writePage(definition, entry, look);
  const [, needed] = /the frame and its margin need (\d+) px/.exec(stopped ?? "") ?? [];
  assert.ok(needed, `the writer said: ${stopped}`);
  return Number(needed);
}

describe("the built page at the width the writer checks", () => {
  const site = useSite();
  const needed = widthTheFrameNeeds();
  const ROWS = [
    { tag: "a pixel short of it", width: needed - 1, layout: "column" },
    { tag: "at it", width: needed, layout: "frame" },
  ];
  for (const row of ROWS) {
    it(`${row.tag} (${row.width} px), the engine lays it out as the ${row.layout}`, async () => {
      const page = await site.open("en-US", { width: row.width, height: 700 });
      const measured = await page.evaluate(() => ({ view: innerWidth,
        layout: getComputedStyle(document.documentElement).getPropertyValue("--layout").trim() ||
          "frame" }));
      assert.deepEqual(measured, { view: row.width, layout: row.layout });
      await page.close();
    });
  }
});
