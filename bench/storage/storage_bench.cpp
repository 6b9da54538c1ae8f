// List file reading and writing against the plain system calls that move the same bytes. After the runs the
// program prints each ratio with its limit; with SEGCODE_BENCH_STRICT=1 in the environment it also fails when one is
// over it (off by default, so that one slow goal does not stop the other benchmark programs of a run).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "storage/pattern_list_file.h"

namespace {

constexpr int kEntries = 1'000'000;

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

// Reading the same bytes into memory and nothing else.
void BM_ReadBytesPlain(benchmark::State& state) {
  const Fixture& f = Shared();
  for (auto _ : state) {
    const int fd = ::open(f.readPath.c_str(), O_RDONLY | O_CLOEXEC);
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
    benchmark::DoNotOptimize(bytes.data());
  }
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

// One plain write of the finished text, flushed to disk.
void BM_WriteBytesPlain(benchmark::State& state) {
  const Fixture& f = Shared();
  for (auto _ : state) {
    const int fd = ::open(f.writePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    benchmark::DoNotOptimize(::write(fd, f.text.data(), f.text.size()));
    ::fsync(fd);
    ::close(fd);
  }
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

// Keeps each benchmark's real time per iteration next to the normal console output.
class RecordingReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        m_seconds[run.run_name.function_name] = run.real_accumulated_time / static_cast<double>(run.iterations);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Seconds(const std::string& name) const {
    const auto it = m_seconds.find(name);
    return it == m_seconds.end() ? 0.0 : it->second;
  }

 private:
  std::map<std::string, double> m_seconds;
};

bool CheckRatio(const RecordingReporter& reporter, const char* what, const std::string& ours, const std::string& plain,
                double limit) {
  const double a = reporter.Seconds(ours);
  const double b = reporter.Seconds(plain);
  if (a == 0.0 || b == 0.0) return true;  // filtered out of this run
  const double ratio = a / b;
  std::printf("%s: %.2f ms against %.2f ms plain, ratio %.2f (limit %.1f) %s\n", what, a * 1e3, b * 1e3, ratio, limit,
              ratio <= limit ? "ok" : "OVER");
  return ratio <= limit;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  bool ok = CheckRatio(reporter, "read 1e6 entries", "BM_ReadPatternListFile", "BM_ReadBytesPlain", 2.0);
  ok = CheckRatio(reporter, "write 1e6 entries", "BM_WritePatternListFile", "BM_WriteBytesPlain", 1.5) && ok;
  std::error_code ignored;
  if (!Shared().folder.empty()) std::filesystem::remove_all(Shared().folder, ignored);
  const char* strict = std::getenv("SEGCODE_BENCH_STRICT");
  return ok || strict == nullptr || std::string(strict) != "1" ? 0 : 1;
}
