#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace segcode::test {

class TempFolder;

struct ProgramResult {
  int status = -1;  // the exit status, or 128 + the signal that ended the program
  std::string out;
  std::string err;
};

/// Runs `program` with `args`, feeding `input` to its standard input and collecting both outputs.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args, std::string_view input = {},
                         const std::optional<std::string>& folder = std::nullopt);

/// Compiles `source` (a C file in `folder` that includes files of that folder) with the system C compiler and
/// `flags` into `folder`/check, and gives the compiler's result.
ProgramResult CompileC(const TempFolder& folder, const std::string& source, const std::vector<std::string>& flags);

}  // namespace segcode::test
