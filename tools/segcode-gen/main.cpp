// segcode-gen: the window's code generation on the command line, for builds that regenerate a header from a list.
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "core/cp1251.h"
#include "core/emitters.h"
#include "list_check.h"
#include "options.h"
#include "presets.h"
#include "storage/pattern_list_file.h"
#include "storage/safe_file.h"
#include "storage/settings_file.h"
#include "storage/storage_error.h"
#include "text_io.h"

namespace segcode {
namespace {

constexpr std::string_view kProgram = "segcode-gen: ";

// The wiring, polarity and register name that generation uses, all in Windows-1251 bytes.
struct GenerationInputs {
  PortBitMap map{{"a", "b", "c", "d", "e", "f", "g", "h"}};
  DisplayMode mode = DisplayMode::Direct;
  std::string registerName;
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

GenerationInputs ResolveInputs(const ToolOptions& options) {
  GenerationInputs inputs;
  inputs.registerName = CommandLineText(options.registerName, options.encoding, "--register");
  std::optional<std::string> wiring;
  if (options.wiring) {
    wiring = CommandLineText(*options.wiring, options.encoding, "--wiring");
    if (wiring->size() != inputs.map.slots.size()) {
      throw UsageError("--wiring needs exactly eight slot characters, BIT0 first; '" + *options.wiring + "' has " +
                       std::to_string(wiring->size()));
    }
  }
  if (options.settingsPath) {
    const StoredSettings stored = ParseSettingsText(ReadWholeFile(*options.settingsPath));
    inputs.map.slots = stored.bits;
    inputs.mode = DisplayModeOf(stored);
  }
  if (wiring) {
    for (std::size_t bit = 0; bit < inputs.map.slots.size(); ++bit)
      inputs.map.slots[bit] = std::string(1, (*wiring)[bit]);
  }
  if (options.mode) inputs.mode = *options.mode;
  return inputs;
}

PatternList LoadList(const ToolOptions& options) {
  if (options.listPath) return ReadPatternListFile(*options.listPath);
  return ParsePatternListText(ReadStandardInput());
}

int Generate(const ToolOptions& options) {
  const GenerationInputs inputs = ResolveInputs(options);
  const PatternList list = LoadList(options);
  TextOutput output(options.encoding, options.crlf, options.outputPath);
  const auto sink = [&output](std::string_view line) { output.Line(line); };
  try {
    switch (options.format) {
      case OutputFormat::Switch:
        ValueFunctionEmitter(list, inputs.map, inputs.mode, sink);
        break;
      case OutputFormat::Array:
        MapArrayEmitter(list, inputs.map, inputs.mode, sink);
        break;
      case OutputFormat::Port:
        PortWriteEmitter(list, inputs.map, inputs.mode, inputs.registerName, sink);
        break;
    }
  } catch (const ConversionError&) {
    // Standard output keeps the lines before the failing entry, as the window's text area does; a file gets none.
    output.FlushStandardOutput();
    throw;
  }
  output.Finish();
  return 0;
}

int Check(const ToolOptions& options) {
  const PatternList list = LoadList(options);
  const std::string name = options.listPath.value_or("<stdin>");
  std::string report;
  for (const ListProblem& problem : CheckPatternList(list)) {
    report += name + ":" + std::to_string(problem.line) + ": " + MessageText(problem.message, options.encoding) + "\n";
  }
  WriteAll(STDERR_FILENO, report);
  return report.empty() ? 0 : 3;
}

int WritePreset(const ToolOptions& options) {
  // Pure ASCII with the list file's own line ends, whatever the encoding and line-end options say.
  TextOutput output(TextEncoding::Cp1251, true, options.outputPath);
  for (const PatternEntry& entry : PresetList(options.preset)) output.Line(entry);
  output.Finish();
  return 0;
}

int WriteToStandardOutput(std::string_view text) {
  if (WriteAll(STDOUT_FILENO, text)) return 0;
  throw StorageError("Cannot write to standard output. " + SystemReason(errno));
}

int Fail(int status, std::string_view message, std::string_view after = {}) {
  std::string text(kProgram);
  text.append(message).append("\n").append(after);
  WriteAll(STDERR_FILENO, text);
  return status;
}

int Run(int argc, char** argv) {
  ToolOptions options;
  try {
    options = ParseCommandLine({argv + 1, argv + argc});
    switch (options.action) {
      case ToolAction::Help:
        return WriteToStandardOutput(HelpText());
      case ToolAction::Version:
        return WriteToStandardOutput("segcode-gen " SEGCODE_GEN_VERSION "\n");
      case ToolAction::Preset:
        return WritePreset(options);
      case ToolAction::Check:
        return Check(options);
      case ToolAction::Generate:
        return Generate(options);
    }
  } catch (const UsageError& error) {
    return Fail(2, error.what(), ShortUsage());
  } catch (const StorageError& error) {
    return Fail(2, error.what());
  } catch (const ConversionError& error) {
    return Fail(1, MessageText(error.what(), options.encoding));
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
