#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace segcode::bench {

/// The median of the values (the mean of the middle two for an even count).
double Median(std::vector<double> values);

/// Milliseconds that `work` takes.
template <class F>
double TimeMs(F&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// One whole process: the time from its start to its exit and its peak resident memory.
struct ProcessRun {
  double milliseconds = 0;
  double mebibytes = 0;
};

/// Runs `args` (the program's path first) to its end, its standard output sent to `stdoutPath` (truncated first)
/// when one is given. nullopt, with the reason on standard error, when it cannot start or does not exit with 0.
std::optional<ProcessRun> RunProcess(const std::vector<std::string>& args, const char* stdoutPath = nullptr);

/// The file's bytes read into memory with one plain read and nothing else: the floor of every reader.
std::string ReadPlain(const std::string& path);

}  // namespace segcode::bench
