// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// What the page's tests take from the core instead of writing it again: how many result lines a
// run shows and how they divide between the proportions and the energy, and the texts of the
// error boxes. node runs this at build time; its JSON (core_facts.json in the build tree) is
// read by core_facts.mjs. The page itself gets none of this from here: it asks the binding.

#include <cstdio>
#include <string>
#include <string_view>

#include "energy.h"
#include "errors.h"
#include "go.h"
#include "presets.h"
#include "proportions.h"

namespace {

// A JSON string of UTF-8 text; only the quote, the backslash and control characters need
// escapes.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof(escape), "\\u%04x", static_cast<unsigned>(c));
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// Each option's text as a German page writes it, by the option's role: {"active": "1,2", ...}.
std::string OptionTexts() {
  std::string texts = "{";
  for (const madvik::Preset& preset : madvik::kPresets) {
    if (texts.size() > 1) texts += ", ";
    texts += Quoted(preset.role) + ": " +
             Quoted(madvik::CoefficientText(preset.option, madvik::DecimalSeparator::Comma()));
  }
  return texts + "}";
}

}  // namespace

int main() {
  // The sentence of a refused field text, split where the typed text goes between its isolates.
  const std::string isolates = "\xE2\x81\xA8\xE2\x81\xA9";
  const std::string refused = madvik::ErrorBoxText(madvik::EConvertError(""));
  const std::size_t at = refused.find(isolates);
  if (at == std::string::npos) return 1;
  std::printf(
      "{\"resultLineCount\": %zu, \"proportionLineCount\": %zu, \"energyLineCount\": %zu,\n"
      " \"refusedBefore\": %s, \"refusedAfter\": %s,\n"
      " \"overflowBoxText\": %s,\n"
      " \"optionTextsWithComma\": %s}\n",
      madvik::kResultLineCount, madvik::kProportionLineCount, madvik::kEnergyLineCount,
      Quoted(refused.substr(0, at)).c_str(), Quoted(refused.substr(at + isolates.size())).c_str(),
      Quoted(madvik::ErrorBoxText(madvik::EOverflow())).c_str(), OptionTexts().c_str());
  return 0;
}
