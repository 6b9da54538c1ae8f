// The start-up with a long list file beside the program, and the memory a loaded list costs. Each run is a process
// of the window, timed from its start until the list has been painted after the load, with its peak memory.
//   time: the window with 1e5 entries at most 1.5 times the window with an empty list plus the plain read of the file;
//   memory: the window with 1e6 entries at most 4 times the file's size above the window with an empty list.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench_lists.h"
#include "storage/pattern_list_file.h"

namespace {

using segcode::bench::Median;

// One start of the window in `folder`, to the list painted after the load.
std::optional<segcode::bench::ProcessRun> RunOnce(const std::string& folder) {
  return segcode::bench::RunProcess({LIST_FIRST_PAINT, folder});
}

// Reading the file's bytes into memory with one read, nothing else.
double PlainReadMs(const std::string& path) {
  return segcode::bench::TimeMs([&] { segcode::bench::ReadPlain(path); });
}

}  // namespace

int main(int argc, char* argv[]) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
      std::getenv("WAYLAND_DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  const std::string empty = segcode::bench::MakeFolder();
  const std::string small = segcode::bench::MakeFolder();
  const std::string large = segcode::bench::MakeFolder();
  const std::string smallList = small + "ListLEDstste.txt";
  const std::string largeList = large + "ListLEDstste.txt";
  segcode::WritePatternListFile(smallList, segcode::bench::MakeList(100'000));
  segcode::WritePatternListFile(largeList, segcode::bench::MakeList(1'000'000));
  const double largeFileMiB = static_cast<double>(std::filesystem::file_size(largeList)) / (1024.0 * 1024.0);

  const std::vector<std::string> folders = {empty, small, large};
  std::vector<double> times[3];
  std::vector<double> memory[3];
  std::vector<double> reads;
  for (const std::string& folder : folders) {  // one untimed run of each warms the file cache alike
    if (!RunOnce(folder)) return 1;
  }
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t f = 0; f < folders.size(); ++f) {
      const std::optional<segcode::bench::ProcessRun> run = RunOnce(folders[f]);
      if (!run) return 1;
      times[f].push_back(run->milliseconds);
      memory[f].push_back(run->mebibytes);
    }
    reads.push_back(PlainReadMs(smallList));
  }
  std::filesystem::remove_all(empty);
  std::filesystem::remove_all(small);
  std::filesystem::remove_all(large);

  const double emptyMs = Median(times[0]);
  const double smallMs = Median(times[1]);
  const double largeMs = Median(times[2]);
  const double readMs = Median(reads);
  const double emptyMiB = Median(memory[0]);
  const double largeMiB = Median(memory[2]);
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  std::printf("start to the list painted after the load, %d alternating runs each, platform %s\n", rounds,
              platform != nullptr ? platform : "(default)");
  std::printf("%-26s %10s %12s\n", "list beside the program", "median ms", "median MiB");
  std::printf("%-26s %10.1f %12.1f\n", "none", emptyMs, emptyMiB);
  std::printf("%-26s %10.1f %12.1f\n", "1e5 entries", smallMs, Median(memory[1]));
  std::printf("%-26s %10.1f %12.1f\n", "1e6 entries", largeMs, largeMiB);
  std::printf("plain read of the 1e5 file: %.2f ms\n", readMs);
  std::vector<double> timeRatios;
  std::vector<double> memoryRatios;
  for (int round = 0; round < rounds; ++round) {
    const auto r = static_cast<std::size_t>(round);
    timeRatios.push_back(times[1][r] / (times[0][r] + reads[r]));
    memoryRatios.push_back((memory[2][r] - memory[0][r]) / largeFileMiB);
  }
  bool met = segcode::bench::ReportRow("start-up with 1e5 entries, to the list painted",
                                       "empty start-up + plain read of the file", timeRatios, 1.5);
  met = segcode::bench::ReportRow("peak memory with 1e6 entries above the empty window", "the file's size",
                                  memoryRatios, 4.0) &&
        met;
  return met ? 0 : 1;
}
