#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/test_support.h"

namespace segcode::test {

/// Runs the built segcode-gen.
ProgramResult RunTool(const std::vector<std::string>& args, std::string_view input = {},
                      const std::optional<std::string>& folder = std::nullopt);

/// A list file's text: every entry followed by CR LF.
std::string ListText(const std::vector<std::string>& entries);

}  // namespace segcode::test
