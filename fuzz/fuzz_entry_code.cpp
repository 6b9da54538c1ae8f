// Entry codes and the integer rules: any bytes convert or fail cleanly, and both readings agree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/pattern_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::optional<std::int32_t> number = segcode::ParseInteger(text);
  // A converted value reads back the same from its plain decimal form.
  if (number && segcode::ParseInteger(std::to_string(*number)) != number) std::abort();

  const std::string_view codeText = segcode::EntryCodeText(text);
  if (codeText.size() > 3 || codeText != text.substr(0, codeText.size())) std::abort();
  const std::optional<std::int32_t> expected = segcode::ParseInteger(codeText);
  try {
    const std::int32_t code = segcode::ReadEntryCode(text);
    if (!expected || code != *expected) std::abort();
  } catch (const segcode::ConversionError& error) {
    if (expected) std::abort();
    // what() is a C string, so a byte 0 in the code text ends the message there.
    const std::string message = "'" + std::string(codeText) + "' is not a valid integer value";
    if (std::string_view(error.what()) != std::string_view(message).substr(0, message.find('\0'))) std::abort();
  }
  return 0;
}
