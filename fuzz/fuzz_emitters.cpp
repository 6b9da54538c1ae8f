// The one emitter entry, in all three formats, on an arbitrary list, wiring, polarity, register name and radix: it
// never faults, delivers the lines its contract promises, stops at the first entry that fails, and puts a CR or LF
// into a line only where an entry or the register name held one.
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
#include "core/register_constant.h"

namespace {

std::size_t Breaks(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }));
}

// The breaks an entry can bring into its line: its digits (in Direct mode each of the eight register bits may copy
// one of them) and its comment character. nullopt when the entry stops the text: its code does not convert, or in
// hex its register digits are not all "0" or "1".
std::optional<std::size_t> EntryAllowance(std::string_view entry, const segcode::GenerationInputs& inputs) {
  try {
    const std::int32_t code = segcode::ReadEntryCode(entry);
    if (inputs.radix == segcode::ConstantRadix::Hex) {
      const segcode::RegisterDigits digits =
          segcode::AssembleRegisterDigits(segcode::EntryDigits(entry), inputs.map, inputs.mode);
      for (const char digit : digits.chars) {
        if (digit != '0' && digit != '1') return std::nullopt;
      }
    }
    const std::optional<char> comment = segcode::CharacterComment(code);
    return 8 * Breaks(segcode::EntryDigits(entry)) + (comment && (*comment == '\r' || *comment == '\n') ? 1 : 0);
  } catch (const segcode::ConversionError&) {
    return std::nullopt;
  }
}

// Keeps every line apart; a line must not hold what an earlier one left in the sink's string.
class Lines final : public segcode::LineSink {
 public:
  std::string& Begin() override {
    m_line.clear();
    return m_line;
  }
  void End() override { all.push_back(m_line); }
  std::vector<std::string> all;

 private:
  std::string m_line;
};

void Check(const segcode::PatternList& list, segcode::CodeFormat format, const segcode::GenerationInputs& inputs,
           std::size_t opening, std::size_t closing, std::size_t nameBreaks) {
  Lines sink;
  segcode::ListEntrySource entries(list);
  bool failed = false;
  try {
    segcode::Emit(format, inputs, entries, sink);
  } catch (const segcode::ConversionError&) {
    failed = true;
  } catch (const segcode::NoHexFormError&) {
    failed = true;
  }
  const std::vector<std::string>& lines = sink.all;

  std::vector<std::size_t> allowances;
  bool expectFailure = false;
  for (const segcode::PatternEntry& entry : list) {
    const std::optional<std::size_t> allowance = EntryAllowance(entry, inputs);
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
  segcode::GenerationInputs inputs;
  for (std::string& slot : inputs.map.slots) slot = provider.ConsumeRandomLengthString(3);
  inputs.mode = provider.ConsumeBool() ? segcode::DisplayMode::Inverse : segcode::DisplayMode::Direct;
  inputs.radix = provider.ConsumeBool() ? segcode::ConstantRadix::Hex : segcode::ConstantRadix::Binary;
  inputs.registerName = provider.ConsumeRandomLengthString(16);
  segcode::PatternList list;
  while (provider.remaining_bytes() > 0 && list.size() < 128) list.push_back(provider.ConsumeRandomLengthString(16));

  const segcode::PatternList listBefore = list;
  Check(list, segcode::CodeFormat::ValueFunction, inputs, 5, 4, 0);
  Check(list, segcode::CodeFormat::MapArray, inputs, 1, 1, 0);
  Check(list, segcode::CodeFormat::PortWrite, inputs, 6, 3, Breaks(inputs.registerName));
  if (list != listBefore) std::abort();
  return 0;
}
