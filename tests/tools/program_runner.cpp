/*
 * Runs the generator at the build-time path SEGCODE_GEN_PATH through RunProgram, and joins entries
 * into the list text that tests feed it.
 */
#include "program_runner.h"

namespace segcode::test {

ProgramResult RunTool(const std::vector<std::string>& args, std::string_view input,
                      const std::optional<std::string>& folder) {
  return RunProgram(SEGCODE_GEN_PATH, args, input, folder);
}

std::string ListText(const std::vector<std::string>& entries) {
  std::string text;
  for (const std::string& entry : entries) text += entry + "\r\n";
  return text;
}

}  // namespace segcode::test
