// The three emitters on long lists, each beside a baseline that only copies the same output: the same lines,
// the same bytes, into the same kind of receiver. The emitter's own cost is the difference.
// Besides the usual figures, each emitter reports median_per_entry (seconds) and x_copy (the median of its time over
// the copy's, the two timed in turns pair by pair), which stay steady on a shared machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bench_support.h"
#include "core/emitters.h"

namespace segcode {
namespace {

enum class Kind { ValueFunction, MapArray, PortWrite };

const PortBitMap kMap{{"a", "b", "c", "d", "e", "f", "g", "h"}};

PatternList MakeList(std::size_t count) {
  std::mt19937 random(1251);
  PatternList list;
  list.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    SegmentState state;
    for (bool& lit : state.lit) lit = (random() & 1U) != 0;
    list.push_back(MakePatternEntry(static_cast<int>(i % 256), state));
  }
  return list;
}

template <typename Sink>
void Run(Kind kind, const PatternList& list, Sink& sink) {
  switch (kind) {
    case Kind::ValueFunction:
      ValueFunctionEmitter(list, kMap, DisplayMode::Direct, sink);
      break;
    case Kind::MapArray:
      MapArrayEmitter(list, kMap, DisplayMode::Inverse, sink);
      break;
    case Kind::PortWrite:
      PortWriteEmitter(list, kMap, DisplayMode::Direct, "PORTB", sink);
      break;
  }
}

// The receiver of a code page: each line and its CR LF appended to one text.
struct TextSink {
  std::string* text;
  void operator()(std::string_view line) const {
    text->append(line);
    text->append("\r\n");
  }
};

// Every line of one emitter's output, kept in one block with their lengths, so the baseline copies exactly them.
struct RecordedOutput {
  std::string bytes;
  std::vector<std::size_t> lengths;
  std::size_t textSize = 0;
};

RecordedOutput Record(Kind kind, const PatternList& list) {
  RecordedOutput out;
  auto recorder = [&out](std::string_view line) {
    out.bytes.append(line);
    out.lengths.push_back(line.size());
    out.textSize += line.size() + 2;
  };
  Run(kind, list, recorder);
  return out;
}

void SetCounters(benchmark::State& state, const RecordedOutput& recorded, std::size_t entries) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * recorded.textSize));
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["per_entry"] = benchmark::Counter(
      static_cast<double>(entries), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Copies the recorded lines into the sink exactly as the emitter delivers them.
void CopyRecorded(const RecordedOutput& recorded, TextSink& sink) {
  const char* next = recorded.bytes.data();
  for (const std::size_t length : recorded.lengths) {
    sink(std::string_view(next, length));
    next += length;
  }
}

using segcode::bench::Median;

// Emitter and copy timed in turns, so that a busy machine slows both members of a pair alike; the medians ignore
// the pairs that a burst of other work hit.
struct PairedTimes {
  double emitter = 0;  // median seconds of one emitter pass
  double ratio = 0;    // median of emitter over copy, pair by pair
};

template <typename Emit, typename Copy>
PairedTimes TimeInTurns(std::size_t entries, Emit emit, Copy copy) {
  using Clock = std::chrono::steady_clock;
  const std::size_t rounds = std::max<std::size_t>(11, 20'000'000 / std::max<std::size_t>(entries, 1) / 10);
  std::vector<double> emitterTimes;
  std::vector<double> ratios;
  for (std::size_t i = 0; i < rounds; ++i) {
    auto start = Clock::now();
    emit();
    const double emitter = std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    copy();
    const double copied = std::chrono::duration<double>(Clock::now() - start).count();
    emitterTimes.push_back(emitter);
    ratios.push_back(emitter / copied);
  }
  return {Median(emitterTimes), Median(ratios)};
}

void BM_Emitter(benchmark::State& state, Kind kind) {
  const auto entries = static_cast<std::size_t>(state.range(0));
  const PatternList list = MakeList(entries);
  const RecordedOutput recorded = Record(kind, list);
  std::string text;
  // Touch every page once here, so that no iteration pays for first faults.
  text.resize(recorded.textSize);
  text.clear();
  TextSink sink{&text};
  for (auto _ : state) {
    text.clear();
    Run(kind, list, sink);
    benchmark::DoNotOptimize(text.data());
    benchmark::ClobberMemory();
  }
  SetCounters(state, recorded, entries);

  const PairedTimes times = TimeInTurns(
      entries,
      [&] {
        text.clear();
        Run(kind, list, sink);
        benchmark::DoNotOptimize(text.data());
      },
      [&] {
        text.clear();
        CopyRecorded(recorded, sink);
        benchmark::DoNotOptimize(text.data());
      });
  state.counters["median_per_entry"] = times.emitter / static_cast<double>(entries);
  state.counters["x_copy"] = times.ratio;
}

void BM_Baseline(benchmark::State& state, Kind kind) {
  const auto entries = static_cast<std::size_t>(state.range(0));
  const RecordedOutput recorded = Record(kind, MakeList(entries));
  std::string text;
  text.resize(recorded.textSize);
  text.clear();
  TextSink sink{&text};
  for (auto _ : state) {
    text.clear();
    CopyRecorded(recorded, sink);
    benchmark::DoNotOptimize(text.data());
    benchmark::ClobberMemory();
  }
  SetCounters(state, recorded, entries);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  for (const int entries : {1000, 10000, 100000, 1000000}) benchmark->Arg(entries);
  benchmark->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(BM_Baseline, value_function, Kind::ValueFunction)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Emitter, value_function, Kind::ValueFunction)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Baseline, map_array, Kind::MapArray)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Emitter, map_array, Kind::MapArray)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Baseline, port_write, Kind::PortWrite)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Emitter, port_write, Kind::PortWrite)->Apply(Sizes);

}  // namespace
}  // namespace segcode

BENCHMARK_MAIN();
