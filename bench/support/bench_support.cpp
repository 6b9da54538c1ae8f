/*
 * Measures whole programs, reads files with bare system calls and turns paired timings into
 * verdict rows. RunProcess starts the helper with the program's arguments behind the helper's own,
 * then parses the time and peak memory it sends back over a pipe. Callers divide such figures pair
 * by pair, and ReportRow reduces the ratios to a median and a minimum. The functions keep no state
 * between calls.
 */
#include "bench_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

extern char** environ;

namespace segcode::bench {

// Sorts its own copy, so the caller's pairs stay in run order: 3, 1, 10, 2 gives 2.5, and no
// values give 0.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  if (n == 0) return 0;
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

double Minimum(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

bool ReportRow(const std::string& job, const std::string& floor, const std::vector<double>& ratios, double goal) {
  const double median = Median(ratios);
  // Only the unrounded median decides: 1.504 against a goal of 1.5 prints as 1.50 and still fails.
  const bool met = goal <= 0 || median <= goal;
  const char* verdict = goal <= 0 ? "figure" : (met ? "pass" : "FAIL");
  char goalText[32] = "-";
  if (goal > 0) std::snprintf(goalText, sizeof goalText, "<= %.2f", goal);
  std::printf("%s against %s: ratio median %.2f, min %.2f over %zu pairs; goal %s: %s\n", job.c_str(), floor.c_str(),
              median, Minimum(ratios), ratios.size(), goalText, verdict);
  std::printf("@row\t%s\t%s\t%.2f\t%.2f\t%s\t%s\n", job.c_str(), floor.c_str(), median, Minimum(ratios), goalText,
              verdict);
  std::fflush(stdout);
  return met;
}

std::optional<ProcessRun> RunProcess(const std::vector<std::string>& args, const char* stdoutPath,
                                     const char* stderrPath, int exitStatus) {
  // Through measure_child, whose own peak is small: a child started from this process would report this
  // process's peak memory if it was higher than its own.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    std::perror("pipe");
    return std::nullopt;
  }
  std::vector<std::string> all = {MEASURE_CHILD, stdoutPath != nullptr ? stdoutPath : "-",
                                  stderrPath != nullptr ? stderrPath : "-", std::to_string(exitStatus)};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers reach into the strings of `all`, which must stay unchanged until the spawn
  // returns.
  for (const std::string& arg : all) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both pipe ends close on exec; the duplicate on descriptor 3 does not, and the helper writes
  // its report there.
  posix_spawn_file_actions_adddup2(&actions, report[1], 3);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(report[1]);
  if (spawned != 0) {
    ::close(report[0]);
    std::perror(argv[0]);
    return std::nullopt;
  }
  char text[64] = {};
  std::size_t filled = 0;
  // Reads until end of file, which comes only because this process has closed its own write end.
  // One byte stays unfilled, so the text is always terminated for sscanf.
  for (ssize_t got = 0; filled + 1 < sizeof text; filled += static_cast<std::size_t>(got)) {
    got = ::read(report[0], text + filled, sizeof text - 1 - filled);
    if (got <= 0) break;
  }
  ::close(report[0]);
  int status = 0;
  // The helper exits with 0 only when the program ended with `exitStatus`, so this one test covers
  // both processes.
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s did not run to its end\n", args.front().c_str());
    return std::nullopt;
  }
  ProcessRun run;
  long kib = 0;
  if (std::sscanf(text, "%lf %ld", &run.milliseconds, &kib) != 2) return std::nullopt;
  run.mebibytes = static_cast<double>(kib) / 1024.0;  // ru_maxrss is in KiB on Linux
  return run;
}

std::string ReadPlain(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  ::fstat(fd, &info);
  std::string bytes(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)), '\0');
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    // A read may return fewer bytes than asked for, hence the loop.
    const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got <= 0) break;
    filled += static_cast<std::size_t>(got);
  }
  ::close(fd);
  // Drops the unfilled tail if the file ended before its reported size.
  bytes.resize(filled);
  return bytes;
}

}  // namespace segcode::bench
