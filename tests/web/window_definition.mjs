// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The window definition as its one reader (tools/ui_definition.py) hands it to the tests: the
// JSON the build writes when it is configured (cmake/WindowDefinition.cmake).

import { readFileSync } from "node:fs";

export const DEFINITION = JSON.parse(
  readFileSync(process.env.MADVIK_WINDOW_DEFINITION_JSON, "utf8"));

// The result lines' component names, top to bottom, by the place their role gives them.
export const RESULT_LINES = DEFINITION.controls
  .filter((control) => control.roles.resultLine !== undefined)
  .sort((a, b) => a.roles.resultLine - b.roles.resultLine)
  .map((control) => control.name);

// The option groups in the definition's order, each with its options' component names and roles
// in their order, so that an option added to a group reaches the tests without a line of theirs.
export const OPTION_GROUPS = DEFINITION.controls
  .filter((control) => control.roles.optionGroup === "true")
  .map((panel) => ({
    panel: panel.name,
    options: DEFINITION.controls
      .filter((control) => control.parent === panel.name && control.roles.option !== undefined)
      .map((control) => ({ name: control.name, role: control.roles.option })),
  }));
