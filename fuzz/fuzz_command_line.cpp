// segcode-gen's command line: any argument vector parses, or fails with a usage error and nothing else; what it
// parses to is consistent: "-" is never a file name of the list or the output, an import writes no list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The arguments are the input's pieces between bytes 0, as the system hands them over.
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  if (size == 0) args.clear();
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  try {
    const segcode::ToolOptions options = segcode::ParseCommandLine(argv);
    if (options.outputPath && (options.outputPath->empty() || *options.outputPath == "-")) std::abort();
    if (options.listPath && *options.listPath == "-") std::abort();
    if (options.firstCode < 0 || options.firstCode > 255) std::abort();
    if (options.action == segcode::ToolAction::Import && (!options.importPath || options.listPath)) std::abort();
  } catch (const segcode::UsageError& error) {
    if (std::string(error.what()).empty()) std::abort();
  }
  return 0;
}
