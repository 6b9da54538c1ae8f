// The register constants the emitters write in hex, for any entry digits under any wiring and polarity: a byte
// whose register digits are all "0" or "1" has the hex form of the same bits, and the binary form its digits;
// any other digit has no hex form and says which bit.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/pattern_entry.h"
#include "core/port_bit_map.h"
#include "core/register_constant.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  segcode::PortBitMap map;
  for (std::string& slot : map.slots) slot = provider.ConsumeRandomLengthString(2);
  const segcode::DisplayMode mode =
      provider.ConsumeBool() ? segcode::DisplayMode::Inverse : segcode::DisplayMode::Direct;
  // An entry never holds a byte 0: the list readers end the text there.
  std::string entry = provider.ConsumeRemainingBytesAsString();
  entry = entry.substr(0, entry.find('\0'));
  const std::string_view digits = segcode::EntryDigits(entry);

  const segcode::RegisterDigits registerDigits = segcode::AssembleRegisterDigits(digits, map, mode);
  // The precomputed wiring gives the same digits as the slots read one by one.
  if (segcode::AssembleRegisterDigits(digits, segcode::RegisterWiringOf(map), mode) != registerDigits) std::abort();

  const segcode::RegisterConstant binary =
      segcode::FormRegisterConstant(entry, registerDigits, segcode::ConstantRadix::Binary);
  if (binary.View() != "0b" + std::string(registerDigits.View())) std::abort();

  unsigned value = 0;
  bool plain = true;
  for (const char digit : registerDigits.View()) {
    plain = plain && (digit == '0' || digit == '1');
    value = value * 2 + (digit == '1' ? 1 : 0);
  }
  try {
    const segcode::RegisterConstant hex =
        segcode::FormRegisterConstant(entry, registerDigits, segcode::ConstantRadix::Hex);
    constexpr char kDigits[] = "0123456789ABCDEF";
    if (!plain || hex.View() != std::string{'0', 'x', kDigits[value >> 4], kDigits[value & 0xF]}) std::abort();
  } catch (const segcode::NoHexFormError& error) {
    if (plain || std::string(error.what()).find("has no hex form: BIT") == std::string::npos) std::abort();
  }
  return 0;
}
