/*
 * Turns the tool's import options into a pattern list in two steps: the table text becomes bytes,
 * then the bytes become entries.
 */
#include "import_command.h"

#include <string>

#include "core/table_import.h"
#include "tool_input.h"

namespace segcode {

PatternList ImportedList(const ToolOptions& options, const PortBitMap& wiring) {
  TableImportOptions import;
  import.tableName = options.importTable;
  for (const std::string& header : options.importHeaders) import.headers.push_back({header, ReadToolInput(header)});
  for (const auto& [name, value] : options.importDefinitions) {
    import.definitions.push_back({name, value, "-D " + name});
  }
  // The path must be set, as it is dereferenced here; "-" is passed on as no path.
  const std::string text = ReadToolInput(*options.importPath == "-" ? std::nullopt : options.importPath);
  const std::vector<TableByte> bytes = ReadTableBytes(text, import);
  // An explicit code list takes precedence over numbering from firstCode.
  if (options.importCodes) return ImportPatternList(bytes, wiring, options.importMode, *options.importCodes);
  return ImportPatternList(bytes, wiring, options.importMode, options.firstCode);
}

}  // namespace segcode
