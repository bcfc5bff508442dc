// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#pragma once

// The command line, read before Qt starts, so that --help, --version and a mistyped option are
// answered on a machine without a display and never open a window.
//
// The program has two options of its own, in the GNU style, and lets Qt's through:
//   madvik --help                      the usage text on stdout, exit 0
//   madvik --vers                      the version: a unique prefix of a long option will do
//   madvik -style fusion -iconic       Qt's options and the X toolkit's -iconic: start the window
//   madvik --colour                    "madvik: unrecognized option '--colour'; try ..." on
//                                      stderr, exit 2
//   madvik notes.txt                   "madvik: extra operand 'notes.txt'; try ...", exit 2
// The first option that decides wins: `madvik --help --colour` prints the help.

#include <optional>
#include <span>
#include <string>

namespace madvik::app {

// What the program answers instead of starting its window.
struct CommandLineAnswer {
  int exit_code;
  std::string standard_output;
  std::string standard_error;
};

// The arguments after the program's name. nullopt means: start the window, and hand every
// argument to Qt.
std::optional<CommandLineAnswer> AnswerCommandLine(std::span<const char* const> arguments);

// Writes the answer's texts and returns the exit code; 1 when the output cannot be written (a
// full disk, a closed pipe), with one line saying why on stderr.
int DeliverAnswer(const CommandLineAnswer& answer);

}  // namespace madvik::app
