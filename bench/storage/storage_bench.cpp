// List file reading and writing against the plain system calls that move the same bytes. After the runs the
// program prints each ratio (median and minimum over pairs timed in turn) with its goal, and fails when the write
// misses it; the read is a figure.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "storage/pattern_list_file.h"

namespace {

constexpr int kEntries = 1'000'000;

// Pairs of our operation and the plain one behind each ratio.
constexpr int kPairs = 21;

struct Fixture {
  std::string folder;
  std::string readPath;
  std::string writePath;
  segcode::PatternList list;
  std::string text;
};

Fixture& Shared() {
  static Fixture fixture = [] {
    Fixture f;
    std::string pattern = "/tmp/segcode-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    f.folder = pattern;
    f.readPath = f.folder + "/read.txt";
    f.writePath = f.folder + "/write.txt";
    f.list.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
      std::string entry = std::to_string(100 + i % 900) + "=";
      for (int bit = 0; bit < 8; ++bit) entry += ((i >> bit) & 1) != 0 ? '1' : '0';
      f.list.push_back(std::move(entry));
    }
    f.text = segcode::FormatPatternListText(f.list);
    segcode::WritePatternListFile(f.readPath, f.list);
    return f;
  }();
  return fixture;
}

using segcode::bench::ReadPlain;

// One plain write of the finished text, flushed to disk.
void WritePlain(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
  ::fsync(fd);
  ::close(fd);
}

void BM_ReadBytesPlain(benchmark::State& state) {
  const Fixture& f = Shared();
  for (auto _ : state) benchmark::DoNotOptimize(ReadPlain(f.readPath).data());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(f.text.size()));
}

void BM_ReadPatternListFile(benchmark::State& state) {
  const Fixture& f = Shared();
  for (auto _ : state) {
    segcode::PatternList list = segcode::ReadPatternListFile(f.readPath);
    benchmark::DoNotOptimize(list.data());
    // Freeing the list is its owner's business, not the reader's.
    state.PauseTiming();
    list = {};
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(f.text.size()));
}

// The floor under any reader of a PatternList: building its million strings from bytes already in memory.
void BM_BuildEntriesOnly(benchmark::State& state) {
  const Fixture& f = Shared();
  for (auto _ : state) {
    segcode::PatternList list;
    list.reserve(f.list.size());
    const char* cursor = f.text.data();
    for (const segcode::PatternEntry& entry : f.list) {
      list.emplace_back(cursor, entry.size());
      cursor += entry.size() + 2;
    }
    benchmark::DoNotOptimize(list.data());
    state.PauseTiming();
    list = {};
    state.ResumeTiming();
  }
}

void BM_WriteBytesPlain(benchmark::State& state) {
  const Fixture& f = Shared();
  for (auto _ : state) WritePlain(f.writePath, f.text);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(f.text.size()));
}

void BM_WritePatternListFile(benchmark::State& state) {
  const Fixture& f = Shared();
  for (auto _ : state) segcode::WritePatternListFile(f.writePath, f.list);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(f.text.size()));
}

BENCHMARK(BM_ReadBytesPlain)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ReadPatternListFile)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BuildEntriesOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_WriteBytesPlain)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WritePatternListFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The ratio of our operation to the plain one, as the median over pairs timed in turn: a busy machine slows both
// members of a pair alike, and the median ignores the pairs that a burst of other work hit. `tidy` runs untimed
// after each pair.
std::vector<double> PairRatios(int pairs, const std::function<void()>& ours, const std::function<void()>& plain,
                               const std::function<void()>& tidy) {
  using Clock = std::chrono::steady_clock;
  const auto seconds = [](const std::function<void()>& run) {
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  std::vector<double> ratios;
  for (int i = 0; i < pairs; ++i) {
    const double a = seconds(ours);
    ratios.push_back(a / seconds(plain));
    tidy();
  }
  return ratios;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const Fixture& f = Shared();
  // Freeing what was read is its owner's business, not the reader's.
  segcode::PatternList list;
  std::string bytes;
  const std::vector<double> read = PairRatios(
      kPairs, [&] { list = segcode::ReadPatternListFile(f.readPath); }, [&] { bytes = ReadPlain(f.readPath); },
      [&] {
        list = {};
        bytes = {};
      });
  const std::vector<double> write = PairRatios(
      kPairs, [&f] { segcode::WritePatternListFile(f.writePath, f.list); }, [&f] { WritePlain(f.writePath, f.text); },
      [] {});
  // No user waits on a read alone (an Open in the window has its own goal), so the read is a figure.
  segcode::bench::ReportRow("ReadPatternListFile, 1e6 entries", "one plain read", read, 0);
  const bool ok =
      segcode::bench::ReportRow("WritePatternListFile, 1e6 entries", "one plain write and fsync", write, 1.5);

  std::error_code ignored;
  std::filesystem::remove_all(f.folder, ignored);
  return ok ? 0 : 1;
}
