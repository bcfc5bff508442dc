// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// Start-up of the calculator against a bare Qt main window, in the same run: the time from
// starting the process to its first drawn frame, and the peak resident memory of the process.
// Each iteration starts a fresh child process, so every figure includes loading Qt itself.
//
//   startup_bench <madvik probe> <bare probe> [benchmark flags]

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

extern char** environ;

namespace {

struct StartupSample {
  double seconds_to_first_frame = 0;
  long peak_resident_kib = 0;
};

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

StartupSample RunProbe(const std::string& program) {
  int output[2];
  if (pipe(output) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, output[0]);

  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  const long long started = MonotonicNanoseconds();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);
  if (spawned != 0) {
    close(output[0]);
    throw std::runtime_error("cannot start " + program);
  }

  std::string text;
  char buffer[64];
  for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(output[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) {
    throw std::runtime_error(program + " did not report a first frame");
  }
  const long long first_frame = std::stoll(text);
  return {static_cast<double>(first_frame - started) * 1e-9, usage.ru_maxrss};
}

void MeasureStartup(benchmark::State& state, const std::string& program) {
  double resident_total = 0;
  for (auto _ : state) {
    const StartupSample sample = RunProbe(program);
    state.SetIterationTime(sample.seconds_to_first_frame);
    resident_total += static_cast<double>(sample.peak_resident_kib);
  }
  state.counters["peak_rss_KiB"] =
      benchmark::Counter(resident_total, benchmark::Counter::kAvgIterations);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <madvik probe> <bare probe> [benchmark flags]\n", argv[0]);
    return 2;
  }
  // Headless unless the caller chose a platform, so the run needs no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string madvik = argv[1];
  const std::string bare = argv[2];
  benchmark::RegisterBenchmark("BM_BareWindowStartup",
                               [bare](benchmark::State& state) { MeasureStartup(state, bare); })
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20);
  benchmark::RegisterBenchmark("BM_MadvikStartup",
                               [madvik](benchmark::State& state) { MeasureStartup(state, madvik); })
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20);
  argv[2] = argv[0];
  int remaining = argc - 2;
  benchmark::Initialize(&remaining, argv + 2);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
