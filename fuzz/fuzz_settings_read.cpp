// Settings text: any bytes read without fault; values are bounded and hold no line end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "storage/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const segcode::StoredSettings settings = segcode::ParseSettingsText(text);
  for (const std::string& slot : settings.bits) {
    if (slot.size() > 2047 || slot.find_first_of("\r\n") != slot.npos) std::abort();
    if (!slot.empty() && (slot.front() == ' ' || slot.front() == '\t')) std::abort();
  }
  // Writing the values read back into the same text and reading again gives them again, trimmed once more (a value
  // cut inside a run of blanks ends in blanks).
  segcode::StoredSettings expected = settings;
  for (std::string& slot : expected.bits) {
    while (!slot.empty() && (slot.back() == ' ' || slot.back() == '\t')) slot.pop_back();
  }
  if (segcode::ParseSettingsText(segcode::ApplySettingsToText(text, settings)) != expected) std::abort();
  return 0;
}
