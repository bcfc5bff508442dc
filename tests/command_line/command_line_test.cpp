// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The program as a user meets it at a terminal with no display: --help, --version and mistyped
// arguments are answered without a window, Qt's own options are let through, and a start that
// finds no display says so in one line instead of dumping core. Each row starts the real
// program with DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM removed from its environment, so a
// row that wrongly reached Qt shows as the no-display line and exit code 1.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "madvik_build_settings.h"

// Table-driven checks of the built program as a child process. RunProgram turns a Row into an
// argument vector and a filtered copy of this process's environment, spawns the program with
// stdout and stderr sent to temporary files, waits for it, and returns the wait status and both
// texts as an Outcome. The parameterized test compares that Outcome with what the Row expects,
// while a separate test searches the help text for fixed pieces. The test process's own
// environment is only read.
extern char** environ;

namespace {

// Compared with the whole of stderr, unlike the two stdout texts below, which are only prefixes.
constexpr std::string_view kNoDisplay =
    "madvik: cannot open a display; run it in a desktop session, or without one as: "
    "xvfb-run madvik\n";
constexpr std::string_view kUsageStart = "Usage: madvik [OPTION]...\n";
constexpr std::string_view kVersionStart = "madvik 3.0\n";

// Stderr must match to the last character, so a change to the program's wording or its final
// newline has to be made here too.
std::string UsageError(std::string_view problem) {
  return "madvik: " + std::string(problem) + "; try 'madvik --help' for more information\n";
}

// Rows are filled by position, so a new field belongs at the end with a default, as
// output_to_full_disk has; otherwise every row needs changing.
struct Row {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* tag;
  std::vector<std::string> arguments;
  // Added to the display-less environment, as NAME=value.
  std::vector<std::string> environment;
  int exit_code;
  // What stdout starts with; empty: stdout stays empty.
  std::string_view output_start;
  std::string error;
  bool output_to_full_disk = false;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed as
// raw bytes.
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.tag;
}

// Exit code 0 goes with answered help or version, 2 with refused arguments, and 1 with a start or
// a write that failed.
const Row kRows[] = {
    {"help", {"--help"}, {}, 0, kUsageStart, ""},
    {"version", {"--version"}, {}, 0, kVersionStart, ""},
    {"version_by_unique_prefix", {"--vers"}, {}, 0, kVersionStart, ""},
    {"help_by_shortest_prefix", {"--h"}, {}, 0, kUsageStart, ""},
    {"first_deciding_option_wins", {"--help", "--bogus"}, {}, 0, kUsageStart, ""},
    {"unknown_long_option", {"--bogus"}, {}, 2, "", UsageError("unrecognized option '--bogus'")},
    {"unknown_option_before_help",
     {"--bogus", "--help"},
     {},
     2,
     "",
     UsageError("unrecognized option '--bogus'")},
    {"unknown_single_dash_option", {"-x"}, {}, 2, "", UsageError("unrecognized option '-x'")},
    {"help_given_a_value",
     {"--help=yes"},
     {},
     2,
     "",
     UsageError("option '--help' doesn't allow an argument")},
    {"operand", {"notes.txt"}, {}, 2, "", UsageError("extra operand 'notes.txt'")},
    {"option_after_double_dash_is_an_operand",
     {"--", "--help"},
     {},
     2,
     "",
     UsageError("extra operand '--help'")},
    {"qt_option_without_its_value",
     {"-platform"},
     {},
     2,
     "",
     UsageError("option '-platform' requires an argument")},
    {"qt_options_and_iconic_before_version",
     {"-platform", "nowhere", "-style", "fusion", "--stylesheet=plain.qss", "-reverse", "-iconic",
      "-display", ":0", "--version"},
     {},
     0,
     kVersionStart,
     ""},
    {"qt_option_value_is_not_an_option",
     {"-qwindowtitle", "--bogus", "--version"},
     {},
     0,
     kVersionStart,
     ""},
    {"no_display", {}, {}, 1, "", std::string(kNoDisplay)},
    {"no_display_for_an_iconic_start", {"-iconic"}, {}, 1, "", std::string(kNoDisplay)},
    {"no_display_after_qt_options", {"-style", "fusion", "--"}, {}, 1, "", std::string(kNoDisplay)},
    {"display_that_does_not_answer", {}, {"DISPLAY=:65531"}, 1, "", std::string(kNoDisplay)},
    {"platform_that_needs_a_display", {"-platform", "xcb"}, {}, 1, "", std::string(kNoDisplay)},
    {"platform_not_installed",
     {"-platform", "nowhere"},
     {},
     1,
     "",
     "madvik: Qt has no platform plugin named 'nowhere' (asked for by -platform or "
     "QT_QPA_PLATFORM)\n"},
    {"platform_not_installed_from_the_environment",
     {},
     {"QT_QPA_PLATFORM=nowhere"},
     1,
     "",
     "madvik: Qt has no platform plugin named 'nowhere' (asked for by -platform or "
     "QT_QPA_PLATFORM)\n"},
    {"help_to_a_full_disk",
     {"--help"},
     {},
     1,
     "",
     "madvik: write error: No space left on device\n",
     true},
};

bool IsDisplayVariable(std::string_view entry) {
  // The equals sign is part of each name, so only the exact variable matches:
  // QT_QPA_PLATFORMTHEME=x stays in the environment.
  for (const std::string_view name : {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="}) {
    if (entry.starts_with(name)) return true;
  }
  return false;
}

std::vector<std::string> EnvironmentWithoutDisplay(const std::vector<std::string>& added) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!IsDisplayVariable(*entry)) environment.emplace_back(*entry);
  }
  // Added after the filter, so a row can set a display variable itself: DISPLAY=:65531 reaches the
  // program although an inherited DISPLAY does not.
  environment.insert(environment.end(), added.begin(), added.end());
  return environment;
}

// The pointers lead into the strings of the caller's vector, which must outlive them and stay
// unchanged until the spawn. The closing null pointer marks the end of the list for posix_spawn.
std::vector<char*> PointersOf(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

std::string ContentsOf(std::FILE* file) {
  // The child wrote through a duplicate of this descriptor, which shares its file offset, so
  // reading would otherwise begin where the child stopped.
  std::rewind(file);
  std::string text;
  char buffer[4096];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
  return text;
}

struct Outcome {
  // The raw status from waitpid, to be decoded with the W... macros; it is not the exit code.
  int wait_status;
  std::string output;
  std::string error;
};

Outcome RunProgram(const Row& row) {
  std::vector<std::string> argument_texts{MADVIK_PROGRAM};
  argument_texts.insert(argument_texts.end(), row.arguments.begin(), row.arguments.end());
  std::vector<std::string> environment = EnvironmentWithoutDisplay(row.environment);
  std::vector<char*> argv = PointersOf(argument_texts);
  std::vector<char*> envp = PointersOf(environment);

  // Files rather than pipes: the output is read only after the program ends, and a full pipe would
  // block it before then.
  std::FILE* output = std::tmpfile();
  std::FILE* error = std::tmpfile();
  // Every write to /dev/full fails with "No space left on device". The temporary file then stays
  // empty, which agrees with the row's empty output_start.
  const int output_fd = row.output_to_full_disk ? open("/dev/full", O_WRONLY) : fileno(output);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output_fd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fileno(error), STDERR_FILENO);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // Only the descriptor opened here is closed; the other one belongs to the output stream and goes
  // with its fclose.
  if (row.output_to_full_disk) close(output_fd);

  // A status of -1 does not count as a normal exit, so a program that never started also fails the
  // WIFEXITED assertion.
  Outcome outcome{-1, {}, {}};
  // The pid is meaningful only when the spawn returned 0, hence the order of the two conditions.
  if (spawned == 0 && waitpid(pid, &outcome.wait_status, 0) == pid) {
    outcome.output = ContentsOf(output);
    outcome.error = ContentsOf(error);
  } else {
    ADD_FAILURE() << "could not start " << argv[0] << ": " << std::strerror(spawned);
  }
  std::fclose(output);
  std::fclose(error);
  return outcome;
}

class CommandLineTest : public testing::TestWithParam<Row> {};

TEST_P(CommandLineTest, AnswersWithoutDisplay) {
  const Row& row = GetParam();
  const Outcome outcome = RunProgram(row);
  // An abort or a crash ends the program by a signal, with a core where cores are kept.
  ASSERT_TRUE(WIFEXITED(outcome.wait_status))
      << "ended by signal " << WTERMSIG(outcome.wait_status) << "; stderr: " << outcome.error;
  EXPECT_EQ(WEXITSTATUS(outcome.wait_status), row.exit_code) << "stderr: " << outcome.error;
  // Every text starts with an empty prefix, so expected silence needs a comparison of its own.
  if (row.output_start.empty()) {
    EXPECT_EQ(outcome.output, "");
  } else {
    EXPECT_TRUE(outcome.output.starts_with(row.output_start)) << outcome.output;
  }
  // The whole text is compared, so even one extra warning on stderr fails the row.
  EXPECT_EQ(outcome.error, row.error);
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& param_info) {
                           return param_info.param.tag;
                         });

// The help names every option of the program's own and where to report problems.
TEST(CommandLineHelpTest, NamesOptionsAndWhereToReport) {
  // RunProgram uses only the arguments, the environment and the full-disk flag; the expected
  // values in this row are not checked here.
  const Outcome outcome = RunProgram(Row{"help", {"--help"}, {}, 0, kUsageStart, ""});
  for (const char* expected : {"  --help ", "  --version ", "  -iconic ", "xvfb-run madvik",
                               "LC_NUMERIC", "Report problems to: " MADVIK_MAIL_ADDRESS "\n"}) {
    EXPECT_NE(outcome.output.find(expected), std::string::npos) << expected << "\n"
                                                                << outcome.output;
  }
}

}  // namespace
