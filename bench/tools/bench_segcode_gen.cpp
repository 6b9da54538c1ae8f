// segcode-gen as a whole process on a list of 1e6 entries, each case against its floor, pairs run in turn: the
// text of each format against a plain C program that writes the same bytes (to /dev/null, standard output into a
// file, and with -o); --check and --show against the switch generation; the peak memory of --check against its own
// peak on an empty list. Usage: bench_segcode_gen [ENTRIES] [ROUNDS]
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
#include <utility>
#include <vector>

#include "bench_support.h"

namespace {

using segcode::bench::Median;
using Run = segcode::bench::ProcessRun;

// Runs the program with its standard output going to `out` (truncated first); exits on any failure.
Run RunOnce(const std::vector<std::string>& args, const std::string& out, int status = 0) {
  const std::optional<Run> run = segcode::bench::RunProcess(args, out.c_str(), "/dev/null", status);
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
  const std::string gen = SEGCODE_GEN;
  const std::string plain = PLAIN_GEN;
  const std::string out = folder + "/out.h";
  const std::string plainOut = folder + "/plain.h";
  bool met = true;
  // Pairs in turn after one untimed run of each; the ratios of time and of peak memory, pair by pair.
  const auto pairs = [&](const std::vector<std::string>& ours, const std::string& oursOut, int oursStatus,
                         const std::vector<std::string>& floor, const std::string& floorOut) {
    RunOnce(ours, oursOut, oursStatus);
    RunOnce(floor, floorOut);
    std::vector<double> time;
    std::vector<double> memory;
    for (int round = 0; round < rounds; ++round) {
      const Run a = RunOnce(ours, oursOut, oursStatus);
      const Run b = RunOnce(floor, floorOut);
      time.push_back(a.milliseconds / b.milliseconds);
      memory.push_back(a.mebibytes / b.mebibytes);
    }
    return std::pair{time, memory};
  };
  const std::string entriesText = entries == 1000000 ? "1e6" : std::to_string(entries);
  for (const std::string format : {"switch", "array", "port"}) {
    for (const std::string encoding : {"utf-8", "cp1251"}) {
      const std::vector<std::string> genArgs = {gen, "-f", format, "--encoding", encoding, list};
      const std::vector<std::string> plainArgs = {plain, format, list, encoding};
      // The same bytes, or the comparison means nothing.
      RunOnce(genArgs, out);
      RunOnce(plainArgs, plainOut);
      if (!SameBytes(out, plainOut)) {
        std::fprintf(stderr, "the plain program writes other bytes (%s, %s)\n", format.c_str(), encoding.c_str());
        return 1;
      }
      std::vector<std::string> toFileArgs = genArgs;
      toFileArgs.insert(toFileArgs.end(), {"-o", out});
      // -o replaces the file safely, so its text is on disk when the run ends: the plain floor flushes it too.
      std::vector<std::string> plainSyncArgs = plainArgs;
      plainSyncArgs.push_back("sync");
      const struct {
        const char* where;
        const std::vector<std::string>& args;
        std::string genOut;
        const std::vector<std::string>& plainArgs;
        std::string plainOut;
      } cases[] = {{"/dev/null", genArgs, "/dev/null", plainArgs, "/dev/null"},
                   {"standard output into a file", genArgs, out, plainArgs, plainOut},
                   {"-o FILE", toFileArgs, "/dev/null", plainSyncArgs, plainOut}};
      for (const auto& c : cases) {
        // The default encoding everywhere; the other one where the conversion is the only difference.
        if (encoding != "utf-8" && std::string(c.where) != "/dev/null") continue;
        const auto [time, memory] = pairs(c.args, c.genOut, 0, c.plainArgs, c.plainOut);
        met =
            segcode::bench::ReportRow("segcode-gen " + format + " " + encoding + ", " + entriesText + ", to " + c.where,
                                      std::string(c.where) == "-o FILE" ? "plain C program, same bytes, fsync"
                                                                        : "plain C program, same bytes",
                                      time, 1.3) &&
            met;
      }
    }
  }
  {
    const std::vector<std::string> switchArgs = {gen, "-f", "switch", list};
    // The list repeats its codes, so --check finds a problem on most lines and exits with 3.
    const auto [checkTime, checkMemory] = pairs({gen, "--check", list}, "/dev/null", 3, switchArgs, "/dev/null");
    met = segcode::bench::ReportRow("segcode-gen --check, " + entriesText, "switch generation of the list", checkTime,
                                    1.5) &&
          met;
    const auto [emptyTime, emptyMemory] =
        pairs({gen, "--check", list}, "/dev/null", 3, {gen, "--check", empty}, "/dev/null");
    met = segcode::bench::ReportRow("segcode-gen --check peak memory, " + entriesText, "--check of an empty list",
                                    emptyMemory, 1.5) &&
          met;
    const auto [showTime, showMemory] = pairs({gen, "--show", list}, "/dev/null", 0, switchArgs, "/dev/null");
    met = segcode::bench::ReportRow("segcode-gen --show, " + entriesText, "switch generation of the list", showTime,
                                    2.0) &&
          met;
  }
  std::filesystem::remove_all(folder);
  return met ? 0 : 1;
}
