// Runs the window's start and a minimal Qt window's start alternately and compares the medians of the time from
// process start to exit and of the peak resident memory.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  double milliseconds;
  double megabytes;
};

bool RunOnce(const char* program, Run& run) {
  char* const argv[] = {const_cast<char*>(program), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    std::perror(program);
    return false;
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) {
    std::perror("wait4");
    return false;
  }
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s ended with status %d\n", program, status);
    return false;
  }
  run.milliseconds = std::chrono::duration<double, std::milli>(end - start).count();
  run.megabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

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
    Run ignored{};
    if (!RunOnce(program, ignored)) return 1;
  }
  for (int round = 0; round < rounds; ++round) {
    for (int p = 0; p < kPrograms; ++p) {
      Run run{};
      if (!RunOnce(programs[p], run)) return 1;
      times[p].push_back(run.milliseconds);
      memory[p].push_back(run.megabytes);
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
