// The window's start against a bare Qt Widgets window of the same size, each to its first paint, run in turn: the
// ratios of time (process start to exit) and of peak resident memory, pair by pair. The bare window with one line
// of text is a figure beside it: what drawing any text at all costs.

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
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  std::printf("start to first paint, %d runs of each in turn, platform %s\n", rounds,
              platform != nullptr ? platform : "(default)");
  std::printf("%-22s %10s %12s\n", "program", "median ms", "median MiB");
  const char* names[kPrograms] = {"segcode window", "bare window", "bare window, one text"};
  for (int p = 0; p < kPrograms; ++p) {
    std::printf("%-22s %10.1f %12.1f\n", names[p], Median(times[p]), Median(memory[p]));
  }
  const auto ratios = [](const std::vector<double>& ours, const std::vector<double>& floor) {
    std::vector<double> result;
    for (std::size_t i = 0; i < ours.size(); ++i) result.push_back(ours[i] / floor[i]);
    return result;
  };
  const std::string where = std::string(" (") + (platform != nullptr ? platform : "X11") + ")";
  bool met = segcode::bench::ReportRow("start-up to first paint, time" + where, "bare window of the same size",
                                       ratios(times[0], times[1]), 1.2);
  met = segcode::bench::ReportRow("start-up to first paint, peak memory" + where, "bare window of the same size",
                                  ratios(memory[0], memory[1]), 1.2) &&
        met;
  segcode::bench::ReportRow("start-up to first paint, time" + where, "bare window with one text",
                            ratios(times[0], times[2]), 0);
  // What the first text costs any window: the floor under the two goals above.
  segcode::bench::ReportRow("bare window with one text, time" + where, "bare window of the same size",
                            ratios(times[2], times[1]), 0);
  segcode::bench::ReportRow("bare window with one text, peak memory" + where, "bare window of the same size",
                            ratios(memory[2], memory[1]), 0);
  return met ? 0 : 1;
}
