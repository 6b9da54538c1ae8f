// Writing arbitrary settings into arbitrary existing text, then reading: every value comes back as the reading
// rules give it (blanks at the ends trimmed, then cut to 2047 characters), and a second write changes nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "storage/settings_file.h"

namespace {

std::string ReadBack(std::string_view value) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!value.empty() && blank(value.front())) value.remove_prefix(1);
  while (!value.empty() && blank(value.back())) value.remove_suffix(1);
  return std::string(value.substr(0, 2047));
}

// A value with a line break would start a new line of the file, so slot texts leave them out.
std::string SlotText(FuzzedDataProvider& provider) {
  std::string text =
      provider.ConsumeBool() ? provider.ConsumeRandomLengthString(8) : provider.ConsumeRandomLengthString(4096);
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  segcode::StoredSettings settings;
  for (std::string& slot : settings.bits) slot = SlotText(provider);
  settings.Invert = provider.ConsumeBool();
  settings.NOInvert = provider.ConsumeBool();
  const std::string existing = provider.ConsumeRemainingBytesAsString();

  const std::string text = segcode::ApplySettingsToText(existing, settings);
  segcode::StoredSettings expected = settings;
  for (std::string& slot : expected.bits) slot = ReadBack(slot);
  if (segcode::ParseSettingsText(text) != expected) std::abort();
  if (segcode::ApplySettingsToText(text, settings) != text) std::abort();
  return 0;
}
