// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "command_line.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "madvik_build_settings.h"

namespace madvik::app {
namespace {

// Sorts the program's arguments into those Qt will handle and those that must be answered in text
// before a window exists. AnswerCommandLine walks them once from left to right, asking
// MatchQtOption first and the program's own long options after it, and stops at the first argument
// that calls for an answer. That answer carries an exit code and the texts for the two output
// streams, and nothing is printed while it is built. DeliverAnswer does the writing and may
// replace the exit code if standard output fails. The option tables are constant, so no state is
// kept between calls.
constexpr std::string_view kProgram = "madvik";

// Exit codes as GNU programs use them: 2 for a command line that cannot be obeyed.
constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Tells AnswerCommandLine whether the argument after the option belongs to it and must be skipped.
enum class QtValue {
  kNone,          // -reverse
  kNext,          // -platform offscreen
  kNextOrEquals,  // -style fusion, -style=fusion
};

struct QtOption {
  std::string_view name;  // as Qt spells it, with one dash
  QtValue value;
};

// The options Qt 6 takes off the command line itself (QGuiApplication, QApplication and the X11
// platform), each also written with two dashes. Qt leaves anything else where it is.
constexpr std::array kQtOptions{
    QtOption{"-platform", QtValue::kNext},
    QtOption{"-platformpluginpath", QtValue::kNext},
    QtOption{"-platformtheme", QtValue::kNext},
    QtOption{"-plugin", QtValue::kNext},
    QtOption{"-qwindowgeometry", QtValue::kNext},
    QtOption{"-geometry", QtValue::kNext},
    QtOption{"-qwindowicon", QtValue::kNext},
    QtOption{"-icon", QtValue::kNext},
    QtOption{"-qwindowtitle", QtValue::kNext},
    QtOption{"-title", QtValue::kNext},
    QtOption{"-session", QtValue::kNext},
    QtOption{"-display", QtValue::kNext},
    QtOption{"-name", QtValue::kNext},
    QtOption{"-visual", QtValue::kNext},
    QtOption{"-style", QtValue::kNextOrEquals},
    QtOption{"-stylesheet", QtValue::kNextOrEquals},
    QtOption{"-qmljsdebugger", QtValue::kNextOrEquals},
    QtOption{"-reverse", QtValue::kNone},
    QtOption{"-nograb", QtValue::kNone},
    QtOption{"-dograb", QtValue::kNone},
    QtOption{"-widgetcount", QtValue::kNone},
    QtOption{"-testability", QtValue::kNone},
};

// The X toolkit's request to start as an icon; Qt leaves it to the program (see startup_show.h).
constexpr std::string_view kIconicOption = "-iconic";

enum class OwnOption { kHelp, kVersion };

struct LongOption {
  std::string_view name;  // without the dashes
  OwnOption option;
};

// Prefix matching runs over this table, so a new entry can make short forms ambiguous: with
// "verbose" added, --ver would fit two names and be refused, while --vers would still mean
// version.
constexpr std::array kOwnOptions{
    LongOption{"help", OwnOption::kHelp},
    LongOption{"version", OwnOption::kVersion},
};

// The option list in this text is written by hand, not built from the tables, so a change to
// kOwnOptions needs one here too.
std::string Usage() {
  std::string text;
  text += "Usage: madvik [OPTION]...\n";
  text +=
      "Work out, in one window, the girths a body can be expected to reach from the\n"
      "circumference of its wrist, and the daily calories and protein from its weight.\n"
      "\n"
      "  --help         display this help and exit\n"
      "  --version      output version information and exit\n"
      "  -iconic        start with the window minimised\n"
      "\n"
      "Qt's own options work as well, among them -platform NAME, -style NAME,\n"
      "-display HOST:SCREEN, -reverse and -qwindowgeometry WxH+X+Y; see madvik(1).\n"
      "\n"
      "Numbers are read and printed with the decimal separator of the locale that\n"
      "LC_ALL, LC_NUMERIC or LANG names, the first of them that is set. The program\n"
      "writes no file. Without a desktop session, run it as: xvfb-run madvik\n"
      "\n";
  text += "Report problems to: " MADVIK_MAIL_ADDRESS "\n";
  text += "Madvik home page: <http://" MADVIK_SITE_HOST "/>\n";
  return text;
}

std::string Version() {
  return "madvik " MADVIK_VERSION
         "\n"
         "Copyright 2026 The Madvik developers\n"
         "License MIT: <https://spdx.org/licenses/MIT.html>\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

CommandLineAnswer Answer(OwnOption option) {
  switch (option) {
    case OwnOption::kHelp:
      return {kExitSuccess, Usage(), {}};
    case OwnOption::kVersion:
      return {kExitSuccess, Version(), {}};
  }
  return {kExitFailure, {}, {}};
}

// One line, as GNU programs say it, with the way to learn more.
CommandLineAnswer UsageError(std::string_view problem) {
  std::string line(kProgram);
  line += ": ";
  line += problem;
  line += "; try 'madvik --help' for more information\n";
  return {kExitUsage, {}, line};
}

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// Qt reads "--style" as "-style".
std::string_view WithOneDash(std::string_view argument) {
  if (argument.starts_with("--")) argument.remove_prefix(1);
  return argument;
}

struct QtMatch {
  // Points into kQtOptions, which has static storage, so it stays valid after the lookup returns.
  const QtOption* option;
  bool value_attached;  // -style=fusion
};

std::optional<QtMatch> MatchQtOption(std::string_view argument) {
  const std::string_view spelled = WithOneDash(argument);
  for (const QtOption& option : kQtOptions) {
    if (spelled == option.name) return QtMatch{&option, false};
    // The rest after the name must begin with '=', which keeps similar names apart:
    // "-stylesheet=a.qss" begins with "-style", but the rest is "sheet=a.qss", so the loop goes on
    // to -stylesheet.
    if (option.value == QtValue::kNextOrEquals && spelled.starts_with(option.name) &&
        spelled.substr(option.name.size()).starts_with('=')) {
      return QtMatch{&option, true};
    }
  }
  return std::nullopt;
}

// --help, or any prefix of it that no other long option shares.
const LongOption* MatchOwnOption(std::string_view name) {
  const LongOption* found = nullptr;
  for (const LongOption& option : kOwnOptions) {
    if (name == option.name) return &option;
    // An empty name is a prefix of every option; without this test "--=x" would count as an
    // ambiguous match instead of no match at all.
    if (!name.empty() && option.name.starts_with(name)) {
      // A second fit makes the prefix ambiguous, which the caller reports like an unknown option.
      if (found != nullptr) return nullptr;
      found = &option;
    }
  }
  return found;
}

std::optional<CommandLineAnswer> AnswerLongOption(std::string_view argument) {
  std::string_view name = argument.substr(2);
  const std::size_t equals = name.find('=');
  const bool value_attached = equals != std::string_view::npos;
  // "--vers=2" is looked up as "vers"; the error messages then name either the whole argument or
  // the option's full name.
  if (value_attached) name = name.substr(0, equals);
  const LongOption* option = MatchOwnOption(name);
  if (option == nullptr) return UsageError("unrecognized option " + Quoted(argument));
  if (value_attached) {
    return UsageError("option " + Quoted("--" + std::string(option->name)) +
                      " doesn't allow an argument");
  }
  return Answer(option->option);
}

}  // namespace

std::optional<CommandLineAnswer> AnswerCommandLine(std::span<const char* const> arguments) {
  bool options_ended = false;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string_view argument = arguments[index];
    // A lone "-" and an empty argument count as operands, and so does everything after "--".
    const bool is_option = !options_ended && argument.size() > 1 && argument.starts_with('-');
    if (!is_option) return UsageError("extra operand " + Quoted(argument));
    // Must come before the long-option test below, which would read "--" as an option with an
    // empty name.
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    // Qt's options go first because they may also have two dashes: "--style" would otherwise end
    // in AnswerLongOption as unrecognized.
    if (const auto qt = MatchQtOption(argument)) {
      if (qt->option->value == QtValue::kNone || qt->value_attached) continue;
      if (index + 1 == arguments.size()) {
        return UsageError("option " + Quoted(argument) + " requires an argument");
      }
      // Steps over the value unread, so in "-title --help" the second word is a title and prints
      // no help.
      ++index;
      continue;
    }
    if (argument == kIconicOption) continue;
    if (argument.starts_with("--")) return AnswerLongOption(argument);
    return UsageError("unrecognized option " + Quoted(argument));
  }
  return std::nullopt;
}

int DeliverAnswer(const CommandLineAnswer& answer) {
  const std::string& out = answer.standard_output;
  // The flush makes a full disk show up here, while the exit code can still change. With empty
  // output the write trivially succeeds and the flush alone decides.
  const bool written =
      std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0;
  if (!written) {
    // Saved at once, since later library calls may overwrite errno.
    const int error = errno;
    std::fprintf(stderr, "madvik: write error: %s\n", std::strerror(error));
    return kExitFailure;
  }
  std::fputs(answer.standard_error.c_str(), stderr);
  return answer.exit_code;
}

}  // namespace madvik::app
