// segcode-gen: the window's code generation on the command line, for builds that regenerate a header from a list.
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "core/cp1251.h"
#include "core/emitters.h"
#include "core/pattern_defaults.h"
#include "core/table_import.h"
#include "list_check.h"
#include "options.h"
#include "presets.h"
#include "show.h"
#include "storage/list_text_entries.h"
#include "storage/pattern_list_file.h"
#include "storage/safe_file.h"
#include "storage/settings_file.h"
#include "storage/storage_error.h"
#include "text_io.h"

namespace segcode {
namespace {

constexpr std::string_view kProgram = "segcode-gen: ";

// What generation takes, all in Windows-1251 bytes, and where the wiring came from.
struct ToolInputs : GenerationInputs {
  std::string wiringSource;  // for --check; empty for the default
};

// Command-line text in the bytes that generation works with.
std::string CommandLineText(std::string_view text, TextEncoding encoding, std::string_view option) {
  if (encoding == TextEncoding::Cp1251) return std::string(text);
  std::optional<std::string> bytes = Utf8ToCp1251(text);
  if (!bytes)
    throw UsageError("the " + std::string(option) + " text is not valid UTF-8 (--encoding cp1251 takes bytes)");
  return *std::move(bytes);
}

// Text of the list (Windows-1251) in a message, in the encoding of the output.
std::string MessageText(std::string_view text, TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? Cp1251ToUtf8(text) : std::string(text);
}

// The eight slots of a wiring given on the command line, BIT0 first.
PortBitMap WiringOption(std::string_view given, TextEncoding encoding, std::string_view option) {
  const std::string slots = CommandLineText(given, encoding, option);
  PortBitMap map;
  if (slots.size() != map.slots.size()) {
    throw UsageError(std::string(option) + " needs exactly eight slot characters, BIT0 first; '" + std::string(given) +
                     "' has " + std::to_string(slots.size()));
  }
  for (std::size_t bit = 0; bit < map.slots.size(); ++bit) map.slots[bit] = std::string(1, slots[bit]);
  return map;
}

ToolInputs ResolveInputs(const ToolOptions& options) {
  ToolInputs inputs;
  inputs.map = WiringOption(kDefaultWiring, TextEncoding::Cp1251, "--wiring");
  inputs.registerName = CommandLineText(options.registerName, options.encoding, "--register");
  std::optional<PortBitMap> wiring;
  if (options.wiring) wiring = WiringOption(*options.wiring, options.encoding, "--wiring");
  if (options.settingsPath) {
    const StoredSettings stored = ParseSettingsText(ReadWholeFile(*options.settingsPath));
    inputs.map.slots = stored.bits;
    inputs.mode = DisplayModeOf(stored);
    inputs.wiringSource = *options.settingsPath;
  }
  if (wiring) {
    inputs.map = *wiring;
    inputs.wiringSource = "--wiring";
  }
  if (options.mode) inputs.mode = *options.mode;
  inputs.radix = options.radix;
  return inputs;
}

std::string ListName(const ToolOptions& options) {
  return options.listPath.value_or("<stdin>");
}

// Whether standard output is the regular file that `input` reads.
bool WritesIntoItsInput(int input) {
  struct stat in {};
  struct stat out {};
  return ::fstat(input, &in) == 0 && ::fstat(STDOUT_FILENO, &out) == 0 && S_ISREG(in.st_mode) &&
         in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

PatternList LoadList(const ToolOptions& options) {
  if (options.listPath) return ReadPatternListFile(*options.listPath);
  return ParsePatternListText(ReadStandardInput());
}

int Generate(const ToolOptions& options) {
  const ToolInputs inputs = ResolveInputs(options);
  std::optional<InputFile> listFile;
  if (options.listPath) listFile.emplace(*options.listPath);
  const int input = listFile ? listFile->Descriptor() : STDIN_FILENO;
  // The list is read as the text is generated, unless the text is appended to the list file itself (">> LIST"),
  // where reading on would read back the text being written.
  const bool whole = !options.outputPath && WritesIntoItsInput(input);
  const std::string readFailure = listFile ? OpenFailure(*options.listPath) : std::string(kStandardInputFailure);
  ListTextEntries entries(input, readFailure, whole);
  TextOutput output(options.encoding, options.crlf, options.outputPath);
  try {
    Emit(options.format, inputs, entries, output);
  } catch (const ConversionError&) {
    // Standard output keeps the lines before the failing entry, as the window's text area does; a file gets none.
    output.KeepWhatWasWritten();
    throw;
  } catch (const NoHexFormError&) {
    output.KeepWhatWasWritten();
    throw;
  }
  output.Finish();
  return 0;
}

int Check(const ToolOptions& options) {
  const ToolInputs inputs = ResolveInputs(options);
  const PatternList list = LoadList(options);
  std::string report;
  for (const WiringProblem& problem : CheckWiring(inputs.map)) {
    report += inputs.wiringSource + ": BIT" + std::to_string(problem.bit) + ": " +
              MessageText(problem.message, options.encoding) + "\n";
  }
  const std::string name = ListName(options);
  for (const ListProblem& problem : CheckPatternList(list)) {
    report += name + ":" + std::to_string(problem.line) + ": " + MessageText(problem.message, options.encoding) + "\n";
  }
  WriteToStandardError(report);
  return report.empty() ? 0 : 3;
}

// A list file's text: pure ASCII with the list file's own line ends, whatever the encoding and line-end options say.
void WriteListText(const ToolOptions& options, const PatternList& list) {
  TextOutput output(TextEncoding::Cp1251, true, options.outputPath);
  for (const PatternEntry& entry : list) output.Line(entry);
  output.Finish();
}

int WritePreset(const ToolOptions& options) {
  WriteListText(options, PresetList(options.preset));
  return 0;
}

int Import(const ToolOptions& options) {
  const PortBitMap wiring =
      WiringOption(options.importWiring.value_or(std::string(kDefaultWiring)), options.encoding, "--import-wiring");
  const std::string text = *options.importPath == "-" ? ReadStandardInput() : ReadWholeFile(*options.importPath);
  WriteListText(options, ImportPatternList(ReadTableBytes(text), wiring, options.importMode, options.firstCode));
  return 0;
}

// The columns of the terminal that standard output is; 80 for a file or a pipe.
std::size_t OutputWidth(const ToolOptions& options) {
  winsize size{};
  if (!options.outputPath && isatty(STDOUT_FILENO) != 0 && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 &&
      size.ws_col > 0) {
    return size.ws_col;
  }
  return 80;
}

int Show(const ToolOptions& options) {
  const PatternList list = LoadList(options);
  const std::vector<std::string> lines =
      DrawPatterns(list, OutputWidth(options), options.encoding == TextEncoding::Utf8);
  TextOutput output(options.encoding, options.crlf, options.outputPath);
  for (const std::string& line : lines) output.RawLine(line);
  output.Finish();
  return 0;
}

int WriteAllToStandardOutput(std::string_view text) {
  WriteToStandardOutput(text);
  return 0;
}

int Fail(int status, std::string_view message, std::string_view after = {}) {
  std::string text(kProgram);
  text.append(message).append("\n").append(after);
  WriteToStandardError(text);
  return status;
}

int Run(int argc, char** argv) {
  ToolOptions options;
  try {
    options = ParseCommandLine({argv + 1, argv + argc});
    switch (options.action) {
      case ToolAction::Help:
        return WriteAllToStandardOutput(HelpText());
      case ToolAction::Version:
        return WriteAllToStandardOutput("segcode-gen " SEGCODE_GEN_VERSION "\n");
      case ToolAction::Preset:
        return WritePreset(options);
      case ToolAction::Check:
        return Check(options);
      case ToolAction::Generate:
        return Generate(options);
      case ToolAction::Import:
        return Import(options);
      case ToolAction::Show:
        return Show(options);
    }
  } catch (const UsageError& error) {
    return Fail(2, error.what(), ShortUsage());
  } catch (const StorageError& error) {
    return Fail(2, error.what());
  } catch (const ConversionError& error) {
    return Fail(1, MessageText(error.what(), options.encoding));
  } catch (const NoHexFormError& error) {
    return Fail(1, MessageText(error.what(), options.encoding));
  } catch (const TableImportError& error) {
    const std::string table = *options.importPath == "-" ? "<stdin>" : *options.importPath;
    return Fail(1, table + ":" + std::to_string(error.Line()) + ": " + error.what());
  } catch (const std::bad_alloc&) {
    return Fail(2, "out of memory");
  } catch (const std::exception& error) {
    return Fail(2, error.what());
  }
  return 2;
}

}  // namespace
}  // namespace segcode

int main(int argc, char** argv) {
  return segcode::Run(argc, argv);
}
