// segcode-gen as a whole process against a plain C program that writes the same switch text, on a list of 1e6
// entries: the median time ratio over pairs run in turn, and the peak memory against the list file's size.
// Usage: bench_segcode_gen [ENTRIES] [ROUNDS]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

using segcode::bench::Median;
using Run = segcode::bench::ProcessRun;

// Runs the program with its standard output going to `out` (truncated first); exits on any failure.
Run RunOnce(const std::vector<std::string>& args, const std::string& out) {
  const std::optional<Run> run = segcode::bench::RunProcess(args, out.c_str());
  if (!run) std::exit(1);
  return *run;
}

// Compared piece by piece: the driver's own peak memory would show in the children's figures, since a spawned
// child reports the high-water mark of the memory it began in.
bool SameBytes(const std::string& a, const std::string& b) {
  std::ifstream first(a, std::ios::binary);
  std::ifstream second(b, std::ios::binary);
  std::vector<char> x(65536);
  std::vector<char> y(65536);
  for (;;) {
    first.read(x.data(), static_cast<std::streamsize>(x.size()));
    second.read(y.data(), static_cast<std::streamsize>(y.size()));
    if (first.gcount() != second.gcount() || !std::equal(x.begin(), x.begin() + first.gcount(), y.begin())) {
      return false;
    }
    if (first.gcount() == 0) return true;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  const long entries = argc > 1 ? std::max(1L, std::atol(argv[1])) : 1000000L;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  char folderTemplate[] = "/tmp/bench_segcode_gen.XXXXXX";
  if (mkdtemp(folderTemplate) == nullptr) return 1;
  const std::string folder = folderTemplate;
  const std::string list = folder + "/list.txt";
  const std::string empty = folder + "/empty.txt";
  {
    // Codes 0 to 255 in turn with random patterns: every comment character, the Cyrillic ones included.
    std::mt19937 random(1251);
    std::ofstream file(list, std::ios::binary);
    for (long i = 0; i < entries; ++i) {
      char entry[16];
      std::snprintf(entry, sizeof entry, "%03ld=", i % 256);
      std::string line(entry);
      for (int segment = 0; segment < 8; ++segment) line += (random() & 1) != 0 ? '1' : '0';
      file << line << "\r\n";
    }
    std::ofstream{empty, std::ios::binary};
  }
  const double listMiB = static_cast<double>(std::filesystem::file_size(list)) / (1024.0 * 1024.0);
  std::printf("list of %ld entries, %.1f MiB; %d pairs in turn per case, medians\n", entries, listMiB, rounds);
  std::printf("%-26s %10s %10s %8s %10s %12s\n", "case", "gen ms", "plain ms", "ratio", "gen MiB", "(MiB-c)/list");

  const std::string gen = SEGCODE_GEN;
  const std::string plain = PLAIN_SWITCH;
  const std::string out = folder + "/out.h";
  bool met = true;
  for (const std::string encoding : {"utf-8", "cp1251"}) {
    // The same bytes, or the comparison means nothing.
    const std::string plainOut = folder + "/plain.h";
    RunOnce({gen, "-f", "switch", "--encoding", encoding, list}, out);
    RunOnce({plain, list, encoding}, plainOut);
    if (!SameBytes(out, plainOut)) {
      std::fprintf(stderr, "the plain program writes other bytes (%s)\n", encoding.c_str());
      return 1;
    }
    // The tool's own footprint, the constant of the memory goal: the same run on an empty list.
    const double constant = RunOnce({gen, "-f", "switch", "--encoding", encoding, empty}, "/dev/null").mebibytes;
    for (const bool toFile : {false, true}) {
      std::vector<std::string> genArgs = {gen, "-f", "switch", "--encoding", encoding, list};
      if (toFile) genArgs.insert(genArgs.end(), {"-o", out});
      const std::string plainTarget = toFile ? plainOut : "/dev/null";
      std::vector<double> genTimes;
      std::vector<double> plainTimes;
      std::vector<double> ratios;
      std::vector<double> memory;
      RunOnce(genArgs, "/dev/null");  // one untimed run of each warms the file cache for both alike
      RunOnce({plain, list, encoding}, plainTarget);
      for (int round = 0; round < rounds; ++round) {
        const Run a = RunOnce(genArgs, "/dev/null");
        const Run b = RunOnce({plain, list, encoding}, plainTarget);
        genTimes.push_back(a.milliseconds);
        plainTimes.push_back(b.milliseconds);
        ratios.push_back(a.milliseconds / b.milliseconds);
        memory.push_back(a.mebibytes);
      }
      const double ratio = Median(ratios);
      const double peak = Median(memory);
      const double memoryRatio = (peak - constant) / listMiB;
      const std::string name = "switch " + encoding + (toFile ? " -o FILE" : " stdout");
      std::printf("%-26s %10.1f %10.1f %8.2f %10.1f %12.2f\n", name.c_str(), Median(genTimes), Median(plainTimes),
                  ratio, peak, memoryRatio);
      met = met && ratio <= 1.5 && memoryRatio <= 2.0;
    }
    std::printf("%-26s %10s %10s %8s %10.1f\n", ("  constant c, " + encoding).c_str(), "", "", "", constant);
  }
  std::printf("goals: time ratio at most 1.5, (peak - c) / list size at most 2: %s\n", met ? "met" : "missed");
  std::filesystem::remove_all(folder);
  return 0;
}
