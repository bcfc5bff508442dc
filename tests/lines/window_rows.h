// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The rows every desktop window runs through Go: the inputs a user types and chooses, the twelve
// lines the window then shows and the text of the error box. The Win32 window's suite checks its
// window against them and writes what it showed; window_lines writes what the core makes of the
// same inputs on the build's own platform, and scripts/test compares the two files byte for byte.
// '#' stands for the user's decimal separator.

#include <array>
#include <string>

namespace madvik::test_support {

using Lines = std::array<std::string, 12>;

inline std::string WithSeparator(std::string text, const std::string& separator) {
  for (std::size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at)) {
    text.replace(at, 1, separator);
    at += separator.size();
  }
  return text;
}

inline Lines ProportionAndEnergyLines(const std::array<const char*, 8>& girths,
                                      const std::array<const char*, 4>& energy) {
  return {std::string("At a wrist ") + girths[0] + " cm.",
          std::string("The grasp of a breast will make about ") + girths[1] + "cm.",
          std::string("The grasp of a biceps will make about ") + girths[2] + " cm.",
          std::string("The grasp of a waist will make about ") + girths[3] + " cm.",
          std::string("The grasp of a hip will make about ") + girths[4] + " cm.",
          std::string("The grasp of hips will make about ") + girths[5] + " cm.",
          std::string("The grasp of a neck will make about ") + girths[6] + " cm.",
          std::string("The grasp of a forearm will make about ") + girths[7] + " cm.",
          energy[0][0] ? std::string("Your norm of calories per day ") + energy[0] + " calories"
                       : std::string(),
          energy[1][0] ? std::string("Protein per day  ") + energy[1] + " gramme" : std::string(),
          energy[2][0] ? std::string("That will make   ") + energy[2] + " calories" : std::string(),
          energy[3][0] ? std::string("New norm of calories  ") + energy[3] + " calories"
                       : std::string()};
}

struct GoRow {
  const char* tag;
  const char* wrist;  // '#' stands for the user's separator
  const char* weight;
  std::array<int, 3> options;  // option numbers 1..9 checked before Go, 0 for none
  Lines lines;                 // with '#' for the separator; empty where untouched
  const char* box;             // the error box's text, empty where none opens
};

inline const std::array<const char*, 4> kNoEnergy{"", "", "", ""};

inline const GoRow kGoRows[] = {
    {"typical run: 17 cm, 80 kg, Active, Normally, Dump",
     "17",
     "80",
     {2, 5, 8},
     ProportionAndEnergyLines({"17", "110#5", "39#78", "77#35", "58#56", "93#92", "40#88", "32#05"},
                              {"3022", "96", "384", "2525"}),
     ""},
    {"a fraction typed with the user's separator",
     "17#5",
     "80",
     {2, 5, 8},
     ProportionAndEnergyLines(
         {"17#5", "113#8", "40#95", "79#63", "60#29", "96#69", "42#09", "32#99"},
         {"3022", "96", "384", "2525"}),
     ""},
    {"every field empty: the wrist is refused, no line changes",
     "",
     "",
     {0, 0, 0},
     Lines{},
     "'\u2068\u2069' is not a valid floating point value."},
    {"no option chosen: proportions, then the body-type factor is refused",
     "17",
     "80",
     {0, 0, 0},
     ProportionAndEnergyLines({"17", "110#5", "39#78", "77#35", "58#56", "93#92", "40#88", "32#05"},
                              kNoEnergy),
     "'\u2068\u2069' is not a valid floating point value."},
    {"a letter in the wrist",
     "17a",
     "80",
     {2, 5, 8},
     Lines{},
     "'\u206817a\u2069' is not a valid floating point value."},
    {"a wrist beyond the double range overflows",
     "1E400",
     "80",
     {2, 5, 8},
     Lines{},
     "Floating point overflow."},
};

// The user's decimal separators every window runs the rows with, in this order.
inline const char* const kWindowSeparators[] = {",", "."};

// One run as a window shows it: the row, the separator, the twelve lines, the box.
inline std::string WindowRunText(const std::string& separator, const std::string& tag,
                                 const Lines& lines, const std::string& box) {
  std::string text = "row " + tag + " with '" + separator + "'\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += "  line " + std::to_string(i) + ": " + lines[i] + "\n";
  }
  return text + "  box: " + box + "\n";
}

}  // namespace madvik::test_support
