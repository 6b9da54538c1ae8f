// The three emitters on an arbitrary list, wiring, polarity and register name: they never fault, deliver the lines
// their contract promises, and put a CR or LF into a line only where an entry or the register name held one.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/emitters.h"
#include "core/pattern_entry.h"
#include "core/port_bit_map.h"

namespace {

std::size_t Breaks(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }));
}

// The breaks an entry can bring into its line: its digits (in Direct mode each of the eight register bits may copy
// one of them) and its comment character.
std::optional<std::size_t> EntryAllowance(std::string_view entry) {
  try {
    const std::int32_t code = segcode::ReadEntryCode(entry);
    const std::optional<char> comment = segcode::CharacterComment(code);
    return 8 * Breaks(segcode::EntryDigits(entry)) + (comment && (*comment == '\r' || *comment == '\n') ? 1 : 0);
  } catch (const segcode::ConversionError&) {
    return std::nullopt;
  }
}

template <typename Run>
void Check(const segcode::PatternList& list, std::size_t opening, std::size_t closing, std::size_t nameBreaks,
           Run run) {
  std::vector<std::string> lines;
  bool failed = false;
  try {
    run([&lines](std::string_view line) { lines.emplace_back(line); });
  } catch (const segcode::ConversionError&) {
    failed = true;
  }

  std::vector<std::size_t> allowances;
  bool expectFailure = false;
  for (const segcode::PatternEntry& entry : list) {
    const std::optional<std::size_t> allowance = EntryAllowance(entry);
    if (!allowance) {
      expectFailure = true;
      break;
    }
    allowances.push_back(*allowance);
  }
  if (failed != expectFailure) std::abort();
  const std::size_t expectedLines = opening + allowances.size() + (failed ? 0 : closing);
  if (lines.size() != expectedLines) std::abort();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool entryLine = i >= opening && i < opening + allowances.size();
    const std::size_t allowed = nameBreaks + (entryLine ? allowances[i - opening] : 0);
    if (Breaks(lines[i]) > allowed) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  segcode::PortBitMap map;
  for (std::string& slot : map.slots) slot = provider.ConsumeRandomLengthString(3);
  const segcode::DisplayMode mode =
      provider.ConsumeBool() ? segcode::DisplayMode::Inverse : segcode::DisplayMode::Direct;
  const std::string registerName = provider.ConsumeRandomLengthString(16);
  segcode::PatternList list;
  while (provider.remaining_bytes() > 0 && list.size() < 128) list.push_back(provider.ConsumeRandomLengthString(16));

  const segcode::PatternList listBefore = list;
  Check(list, 5, 4, 0, [&](segcode::LineSink sink) { segcode::ValueFunctionEmitter(list, map, mode, sink); });
  Check(list, 1, 1, 0, [&](segcode::LineSink sink) { segcode::MapArrayEmitter(list, map, mode, sink); });
  const std::size_t nameBreaks = Breaks(registerName);
  Check(list, 6, 3, nameBreaks,
        [&](segcode::LineSink sink) { segcode::PortWriteEmitter(list, map, mode, registerName, sink); });
  if (list != listBefore) std::abort();
  return 0;
}
