// C tables read for import: any bytes, under any wiring, polarity, first code and names given apart, give a list or
// a clean error, and the list comes back the same from the array text that the emitter writes of it.
//
// The input's first four bytes choose the import: the wiring (a rotation of "abcdefgh", perhaps with one constant
// slot), the polarity, the first code and how many definitions are given apart. The rest is the table's text, after
// as many definitions' values as were asked for, each ended by a byte 1.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/emitters.h"
#include "core/table_import.h"

namespace {

constexpr std::array<std::string_view, 3> kNames = {"SEG_A", "B1", "FONT"};

segcode::PortBitMap WiringOf(std::uint8_t choice) {
  std::string slots = "abcdefgh";
  const std::size_t turn = choice & 7U;
  slots = slots.substr(turn) + slots.substr(0, turn);
  if ((choice & 8U) != 0) slots[(choice >> 4) & 7U] = (choice & 0x80U) != 0 ? '1' : '0';
  segcode::PortBitMap wiring;
  for (std::size_t bit = 0; bit < 8; ++bit) wiring.slots[bit] = std::string(1, slots[bit]);
  return wiring;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const segcode::PortBitMap wiring = WiringOf(data[0]);
  const segcode::DisplayMode mode = (data[1] & 1U) != 0 ? segcode::DisplayMode::Inverse : segcode::DisplayMode::Direct;
  const int firstCode = data[2];
  std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);
  segcode::TableImportOptions options;
  for (std::size_t at = 0; at < data[3] % (kNames.size() + 1); ++at) {
    const std::size_t end = text.find('\x01');
    if (end == std::string_view::npos) break;
    options.definitions.push_back({std::string(kNames[at]), std::string(text.substr(0, end)), "-D"});
    text.remove_prefix(end + 1);
  }

  std::vector<segcode::TableByte> bytes;
  segcode::PatternList list;
  try {
    bytes = segcode::ReadTableBytes(text, options);
    if (bytes.empty()) std::abort();  // an empty table is refused, never an empty list
    list = segcode::ImportPatternList(bytes, wiring, mode, firstCode);
  } catch (const segcode::TableImportError& error) {
    if (error.Line() > size + 1) std::abort();
    return 0;
  }
  for (const segcode::TableByte& byte : bytes) {
    if (byte.line == 0 || byte.line > size + 1) std::abort();
  }
  // The array of the list, read back under the same wiring and polarity, is the same list.
  std::string array;
  segcode::ListEntrySource entries(list);
  segcode::TextSink sink(array, "\n");
  segcode::Emit(segcode::CodeFormat::MapArray, {wiring, mode, "", {}}, entries, sink);
  const segcode::PatternList again =
      segcode::ImportPatternList(segcode::ReadTableBytes(array), wiring, mode, firstCode);
  if (again != list) std::abort();
  return 0;
}
