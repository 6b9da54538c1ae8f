// Runs the window's start and a minimal Qt window's start alternately and compares the medians of the time from
// process start to exit and of the peak resident memory.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

using segcode::bench::Median;

}  // namespace

int main(int argc, char* argv[]) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  // Without a display the comparison still runs, on Qt's offscreen platform.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
      std::getenv("WAYLAND_DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  const char* const programs[] = {SEGCODE_FIRST_PAINT, MINIMAL_FIRST_PAINT, TEXT_FIRST_PAINT};
  constexpr int kPrograms = 3;
  std::vector<double> times[kPrograms];
  std::vector<double> memory[kPrograms];
  // One untimed start of each warms the file cache for both alike.
  for (const char* program : programs) {
    if (!segcode::bench::RunProcess({program})) return 1;
  }
  for (int round = 0; round < rounds; ++round) {
    for (int p = 0; p < kPrograms; ++p) {
      const std::optional<segcode::bench::ProcessRun> run = segcode::bench::RunProcess({programs[p]});
      if (!run) return 1;
      times[p].push_back(run->milliseconds);
      memory[p].push_back(run->mebibytes);
    }
  }
  const double time[kPrograms] = {Median(times[0]), Median(times[1]), Median(times[2])};
  const double rss[kPrograms] = {Median(memory[0]), Median(memory[1]), Median(memory[2])};
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  std::printf("start to first paint, %d alternating runs each, platform %s\n", rounds,
              platform != nullptr ? platform : "(default)");
  std::printf("%-22s %10s %12s\n", "program", "median ms", "median MiB");
  std::printf("%-22s %10.1f %12.1f\n", "segcode window", time[0], rss[0]);
  std::printf("%-22s %10.1f %12.1f\n", "minimal Qt window", time[1], rss[1]);
  std::printf("%-22s %10.1f %12.1f\n", "same with one text", time[2], rss[2]);
  const double timeRatio = time[0] / time[1];
  const double memoryRatio = rss[0] / rss[1];
  std::printf("ratio time %.2f, memory %.2f (goal: each at most 1.20): %s\n", timeRatio, memoryRatio,
              timeRatio <= 1.2 && memoryRatio <= 1.2 ? "met" : "missed");
  std::printf("against the window with one text: time %.2f, memory %.2f\n", time[0] / time[2], rss[0] / rss[2]);
  return 0;
}
