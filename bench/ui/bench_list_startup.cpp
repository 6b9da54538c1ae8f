// The start-up with a long list file beside the program, and the memory a loaded list costs. Each run is a process
// of the window, timed from its start until the list has been painted after the load, with its peak memory.
//   time: the window with 1e5 entries at most 1.5 times the window with an empty list plus the plain read of the file;
//   memory: the window with 1e6 entries at most 4 times the file's size above the window with an empty list.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_lists.h"
#include "storage/pattern_list_file.h"

extern char** environ;

namespace {

using segcode::bench::Median;

struct Run {
  double milliseconds;
  double megabytes;
};

bool RunOnce(const std::string& folder, Run& run) {
  const char* program = LIST_FIRST_PAINT;
  char* const argv[] = {const_cast<char*>(program), const_cast<char*>(folder.c_str()), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    std::perror(program);
    return false;
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s %s failed (status %d)\n", program, folder.c_str(), status);
    return false;
  }
  run.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  run.megabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return true;
}

// Reading the file's bytes into memory with one read, nothing else.
double PlainReadMs(const std::string& path) {
  return segcode::bench::TimeMs([&] {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    ::fstat(fd, &info);
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
      if (got <= 0) break;
      filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
  });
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
    Run ignored{};
    if (!RunOnce(folder, ignored)) return 1;
  }
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t f = 0; f < folders.size(); ++f) {
      Run run{};
      if (!RunOnce(folders[f], run)) return 1;
      times[f].push_back(run.milliseconds);
      memory[f].push_back(run.megabytes);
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
  const double timeRatio = smallMs / (emptyMs + readMs);
  const double memoryRatio = (largeMiB - emptyMiB) / largeFileMiB;
  std::printf("start-up at 1e5 / (empty start-up + plain read): %.2f (goal at most 1.50): %s\n", timeRatio,
              timeRatio <= 1.5 ? "met" : "missed");
  std::printf("memory above the empty window at 1e6 / file size (%.1f MiB): %.2f (goal at most 4.00): %s\n",
              largeFileMiB, memoryRatio, memoryRatio <= 4.0 ? "met" : "missed");
  return 0;
}
