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
#include "core/pattern_defaults.h"

namespace segcode {
namespace {

const PortBitMap kMap{WiringSlots(kDefaultWiring)};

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

void Run(CodeFormat format, const PatternList& list, LineSink& sink) {
  ListEntrySource entries(list);
  const DisplayMode mode = format == CodeFormat::MapArray ? DisplayMode::Inverse : DisplayMode::Direct;
  Emit(format, GenerationInputs{kMap, mode, "PORTB", ConstantRadix::Binary}, entries, sink);
}

// Every line of one emitter's output, kept in one block with their lengths, so the baseline copies exactly them.
struct RecordedOutput {
  std::string bytes;
  std::vector<std::size_t> lengths;
  std::size_t textSize = 0;
};

// Takes each line into the recording.
class Recorder final : public LineSink {
 public:
  explicit Recorder(RecordedOutput& out) : m_out(out) {}
  std::string& Begin() override {
    m_start = m_out.bytes.size();
    return m_out.bytes;
  }
  void End() override {
    const std::size_t length = m_out.bytes.size() - m_start;
    m_out.lengths.push_back(length);
    m_out.textSize += length + 2;
  }

 private:
  RecordedOutput& m_out;
  std::size_t m_start = 0;
};

RecordedOutput Record(CodeFormat format, const PatternList& list) {
  RecordedOutput out;
  Recorder recorder(out);
  Run(format, list, recorder);
  return out;
}

void SetCounters(benchmark::State& state, const RecordedOutput& recorded, std::size_t entries) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * recorded.textSize));
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["per_entry"] = benchmark::Counter(
      static_cast<double>(entries), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Copies the recorded lines into the sink exactly as the emitter delivers them.
void CopyRecorded(const RecordedOutput& recorded, LineSink& sink) {
  const char* next = recorded.bytes.data();
  for (const std::size_t length : recorded.lengths) {
    sink.Begin().append(next, length);
    sink.End();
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

void BM_Emitter(benchmark::State& state, CodeFormat format) {
  const auto entries = static_cast<std::size_t>(state.range(0));
  const PatternList list = MakeList(entries);
  const RecordedOutput recorded = Record(format, list);
  std::string text;
  // Touch every page once here, so that no iteration pays for first faults.
  text.resize(recorded.textSize);
  text.clear();
  TextSink sink(text, "\r\n");
  for (auto _ : state) {
    text.clear();
    Run(format, list, sink);
    benchmark::DoNotOptimize(text.data());
    benchmark::ClobberMemory();
  }
  SetCounters(state, recorded, entries);

  const PairedTimes times = TimeInTurns(
      entries,
      [&] {
        text.clear();
        Run(format, list, sink);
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

void BM_Baseline(benchmark::State& state, CodeFormat format) {
  const auto entries = static_cast<std::size_t>(state.range(0));
  const RecordedOutput recorded = Record(format, MakeList(entries));
  std::string text;
  text.resize(recorded.textSize);
  text.clear();
  TextSink sink(text, "\r\n");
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

BENCHMARK_CAPTURE(BM_Baseline, value_function, CodeFormat::ValueFunction)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Emitter, value_function, CodeFormat::ValueFunction)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Baseline, map_array, CodeFormat::MapArray)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Emitter, map_array, CodeFormat::MapArray)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Baseline, port_write, CodeFormat::PortWrite)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Emitter, port_write, CodeFormat::PortWrite)->Apply(Sizes);

}  // namespace
}  // namespace segcode

BENCHMARK_MAIN();
