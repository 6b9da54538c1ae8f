// List file text: any bytes parse; entries never hold a line end or byte 0; formatting and parsing again gives the
// same list.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "storage/pattern_list_file.h"

namespace {

bool HoldsBreakOrNul(std::string_view entry) {
  return entry.find_first_of(std::string_view("\r\n\0", 3)) != entry.npos;
}

bool IsWrittenForm(std::string_view bytes) {
  if (bytes.find('\0') != bytes.npos || (!bytes.empty() && !bytes.ends_with("\r\n"))) return false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const segcode::PatternList parsed = segcode::ParsePatternListText(bytes);
  std::size_t total = 0;
  for (const segcode::PatternEntry& entry : parsed) {
    if (HoldsBreakOrNul(entry)) std::abort();
    total += entry.size();
  }
  if (total > size || parsed.size() > size) std::abort();
  const std::string formatted = segcode::FormatPatternListText(parsed);
  if (segcode::ParsePatternListText(formatted) != parsed) std::abort();
  // A text already in the written form (no byte 0, every line ended by CR LF) is its own formatting.
  if (IsWrittenForm(bytes) && formatted != bytes) std::abort();

  // A list built from the input: when no entry holds CR, LF or byte 0 it survives a write and a read.
  FuzzedDataProvider provider(data, size);
  segcode::PatternList list;
  bool clean = true;
  while (provider.remaining_bytes() > 0 && list.size() < 256) {
    list.push_back(provider.ConsumeRandomLengthString(32));
    clean = clean && !HoldsBreakOrNul(list.back());
  }
  if (clean && segcode::ParsePatternListText(segcode::FormatPatternListText(list)) != list) std::abort();
  return 0;
}
