// C tables read for import: any bytes give register bytes or a clean error, and the bytes read back from the
// array text that the emitter writes of the imported list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/emitters.h"
#include "core/table_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<segcode::TableByte> bytes;
  try {
    bytes = segcode::ReadTableBytes(text);
  } catch (const segcode::TableImportError& error) {
    if (error.Line() == 0 || error.Line() > size + 1) std::abort();
    return 0;
  }
  for (const segcode::TableByte& byte : bytes) {
    if (byte.line == 0 || byte.line > size + 1) std::abort();
  }
  if (bytes.size() > 256) return 0;
  // Under the default wiring every bit carries its own segment, so the list gives the same bytes back.
  const segcode::PortBitMap wiring{{"a", "b", "c", "d", "e", "f", "g", "h"}};
  const segcode::PatternList list = segcode::ImportPatternList(bytes, wiring, segcode::DisplayMode::Direct, 0);
  std::string array;
  segcode::ListEntrySource entries(list);
  segcode::TextSink sink(array, "\n");
  segcode::Emit(segcode::CodeFormat::MapArray, {wiring, segcode::DisplayMode::Direct, "", {}}, entries, sink);
  const std::vector<segcode::TableByte> again = segcode::ReadTableBytes(array);
  if (again.size() != bytes.size()) std::abort();
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (again[at].value != bytes[at].value) std::abort();
  }
  return 0;
}
