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

/// Runs `args` (the program's path first) to its end, its standard output and error sent to the files given
/// (truncated first). nullopt, with the reason on standard error, when it cannot start or does not exit with
/// `exitStatus`.
std::optional<ProcessRun> RunProcess(const std::vector<std::string>& args, const char* stdoutPath = nullptr,
                                     const char* stderrPath = nullptr, int exitStatus = 0);

/// The smallest of the values (0 for none).
double Minimum(const std::vector<double>& values);

/// One result of a benchmark: `ratios` holds ours over the floor for pairs run in turn, pair by pair, so that a
/// slow moment of the machine weighs on both sides of a pair alike. A `goal` of 0 marks a figure, kept for its
/// trend and never a failure. Prints the row readably and once more as a tab-separated line that begins with
/// "@row" for scripts/run-bench.sh; true unless a goal is missed.
bool ReportRow(const std::string& job, const std::string& floor, const std::vector<double>& ratios, double goal);

/// The file's bytes read into memory with one plain read and nothing else: the floor of every reader.
std::string ReadPlain(const std::string& path);

}  // namespace segcode::bench
