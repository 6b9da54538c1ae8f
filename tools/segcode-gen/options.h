#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/emitters.h"
#include "core/port_bit_map.h"
#include "core/register_constant.h"
#include "presets.h"

namespace segcode {

/// A command line that cannot be followed; what() names the problem, without the program's name.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class ToolAction { Generate, Check, Preset, Import, Show, Help, Version };
enum class TextEncoding { Utf8, Cp1251 };

/// The command line as given: texts are still in the bytes of the command line, not yet converted.
struct ToolOptions {
  ToolAction action = ToolAction::Generate;
  CodeFormat format = CodeFormat::ValueFunction;
  std::optional<std::string> listPath;  // nullopt: standard input
  std::optional<std::string> settingsPath;
  std::optional<std::string> wiring;
  std::optional<DisplayMode> mode;
  std::string registerName = "PORTB";
  std::optional<std::string> outputPath;  // nullopt: standard output
  TextEncoding encoding = TextEncoding::Utf8;
  bool crlf = false;
  Preset preset = Preset::Digits;
  ConstantRadix radix = ConstantRadix::Binary;
  std::optional<std::string> importPath;  // "-": standard input
  std::optional<std::string> importWiring;
  DisplayMode importMode = DisplayMode::Direct;
  int firstCode = 0;
  std::optional<std::vector<int>> importCodes;  // --import-codes: the codes of the table's bytes in order
  std::optional<std::string> importTable;
  std::vector<std::string> importHeaders;
  std::vector<std::pair<std::string, std::string>> importDefinitions;  // -D NAME=VALUE, in the order given
};

/// Parses the arguments after the program name. Throws UsageError.
ToolOptions ParseCommandLine(std::span<const char* const> args);

/// The complete --help text.
std::string HelpText();

/// The two lines printed after a usage error.
std::string ShortUsage();

}  // namespace segcode
