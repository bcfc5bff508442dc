// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The runs every desktop window makes from the shared tables of cases (tests/cases): the
// everyday rows in each region, and the failures after the everyday run before them. The Win32
// window's suite checks its window against them and writes what it showed; window_lines writes
// what the core makes of the same inputs on the build's own platform, and scripts/test compares
// the two files byte for byte.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "go.h"
#include "json_value.h"

namespace madvik::test_support {

using Lines = std::array<std::string, kResultLineCount>;

// The folder of the shared tables, as the build names it.
inline std::string CasesFolder() {
  return MADVIK_CASES_DIR;
}

// The rows write numbers with a comma, which a region's separator replaces.
inline std::string WithSeparator(std::string text, const std::string& separator) {
  for (std::size_t at = text.find(','); at != std::string::npos; at = text.find(',', at)) {
    text.replace(at, 1, separator);
    at += separator.size();
  }
  return text;
}

struct EverydayRun {
  std::string tag;        // the region's and the row's
  std::string separator;  // the region's, UTF-8
  std::string wrist;
  std::string weight;
  std::vector<std::string> options;  // the components chosen, by name
  Lines lines;
};

// Every everyday row in every region of the table.
inline std::vector<EverydayRun> EverydayRuns() {
  const JsonValue table = ReadJsonFile(CasesFolder() + "/everyday.json");
  std::vector<EverydayRun> runs;
  for (const JsonValue& region : table["regions"].Items()) {
    const std::string separator = region["separator"].Text();
    for (const JsonValue& row : table["rows"].Items()) {
      EverydayRun run{region["tag"].Text() + ": " + row["tag"].Text(),
                      separator,
                      WithSeparator(row["wrist"].Text(), separator),
                      WithSeparator(row["weight"].Text(), separator),
                      {},
                      {}};
      for (const JsonValue& option : row["options"].Items()) run.options.push_back(option.Text());
      for (std::size_t i = 0; i < run.lines.size(); ++i) {
        run.lines[i] = WithSeparator(row["lines"][i].Text(), separator);
      }
      runs.push_back(std::move(run));
    }
  }
  return runs;
}

// The five field roles as the tables and the window definition name them.
inline constexpr auto& kFieldRoles = kGoFieldRoles;

struct FailureRun {
  std::string tag;
  std::array<std::string, kGoFieldRoles.size()> fields;  // in the order of kFieldRoles
  std::string box_text;
  std::array<std::optional<std::string>, kResultLineCount> lines;  // nullopt: as before
};

inline std::array<std::string, kGoFieldRoles.size()> FieldsOf(const JsonValue& fields) {
  std::array<std::string, kGoFieldRoles.size()> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = fields[kFieldRoles[i]].Text();
  return texts;
}

// The failures table: the run before, its rows, and the texts that give the lines again.
struct FailureTable {
  std::string wrist;
  std::string weight;
  std::vector<std::string> options;  // the components chosen, by name
  Lines lines_before;
  std::vector<FailureRun> rows;
  std::array<std::string, kGoFieldRoles.size()> again;
};

inline FailureTable Failures() {
  const JsonValue table = ReadJsonFile(CasesFolder() + "/failures.json");
  FailureTable failures;
  const JsonValue& before = table["before"];
  failures.wrist = before["wrist"].Text();
  failures.weight = before["weight"].Text();
  for (const JsonValue& option : before["options"].Items()) {
    failures.options.push_back(option.Text());
  }
  for (std::size_t i = 0; i < kResultLineCount; ++i) {
    failures.lines_before[i] = before["lines"][i].Text();
  }
  for (const JsonValue& row : table["rows"].Items()) {
    FailureRun run{row["tag"].Text(), FieldsOf(row["fields"]), row["boxText"].Text(), {}};
    for (std::size_t i = 0; i < kResultLineCount; ++i) {
      if (!row["lines"][i].IsNull()) run.lines[i] = row["lines"][i].Text();
    }
    failures.rows.push_back(std::move(run));
  }
  failures.again = FieldsOf(table["again"]);
  return failures;
}

// One run as a window shows it: its tag, the twelve lines, the box.
inline std::string WindowRunText(const std::string& tag, const Lines& lines,
                                 const std::string& box) {
  std::string text = "run " + tag + "\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += "  line " + std::to_string(i) + ": " + lines[i] + "\n";
  }
  return text + "  box: " + box + "\n";
}

}  // namespace madvik::test_support
