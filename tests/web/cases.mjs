// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The tables of cases the page's tests share with the desktop window's (tests/cases).

import { readFileSync } from "node:fs";

export function caseTable(fileName) {
  return JSON.parse(readFileSync(new URL(`../cases/${fileName}`, import.meta.url), "utf8"));
}
