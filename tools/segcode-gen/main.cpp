// segcode-gen: the window's code generation on the command line, for builds that regenerate a header from a list.
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "core/cp1251.h"
#include "core/emitters.h"
#include "core/line_builder.h"
#include "core/pattern_defaults.h"
#include "core/table_import.h"
#include "import_command.h"
#include "list_check.h"
#include "messages.h"
#include "options.h"
#include "presets.h"
#include "same_file.h"
#include "show.h"
#include "storage/list_text_entries.h"
#include "storage/safe_file.h"
#include "storage/settings_file.h"
#include "storage/storage_error.h"
#include "text_io.h"
#include "tool_input.h"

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
    const StoredSettings stored = ParseSettingsText(ReadToolInput(*options.settingsPath));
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

int Generate(const ToolOptions& options) {
  const ToolInputs inputs = ResolveInputs(options);
  const ToolInput list(options.listPath);
  const int input = list.Descriptor();
  // The list is read as the text is generated, unless the text is appended to the list file itself (">> LIST"),
  // where reading on would read back the text being written.
  const bool whole = !options.outputPath && WritesIntoItsInput(input);
  ListTextEntries entries(input, list.ReadFailure(), whole);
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

// Each problem of the list as its report line, written as it is found.
class CheckReport final : public ListProblemSink {
 public:
  CheckReport(ErrorReport& report, std::string_view name, TextEncoding encoding)
      : m_report(report), m_prefix(OneLine(name) + ":"), m_encoding(encoding) {}

  void Problem(std::size_t line, std::string_view message, bool plain) override {
    std::string& text = m_report.Begin();
    LineBuilder start(text);
    start.Put(LineStart(line));
    if (plain) {
      start.Put(message);
      start.Flush();
      m_report.End();
      return;
    }
    start.Flush();
    if (m_encoding == TextEncoding::Utf8) {
      m_converted.clear();
      AppendCp1251AsUtf8(m_converted, message);
      message = m_converted;
    }
    AppendOneLine(text, message);
    m_report.End();
  }

 private:
  // "LIST:LINE: ", kept from one problem to the next. The lines come in order, so the decimal is mostly counted on
  // by one, which costs less than forming it for each of a million report lines (bench_segcode_gen); the test
  // CheckTest.LineNumbersCountOnAcrossEveryNumberOfDigits compares both.
  std::string_view LineStart(std::size_t line) {
    if (line == m_line + 1 && m_line != 0) {
      CountOn();
    } else if (line != m_line) {
      m_start = m_prefix;
      AppendDecimal(m_start, static_cast<std::int64_t>(line));
      m_start += ": ";
    }
    m_line = line;
    return m_start;
  }

  void CountOn() {
    const std::size_t first = m_prefix.size();
    for (std::size_t at = m_start.size() - 2; at > first; --at) {  // the digits stand before ": "
      char& digit = m_start[at - 1];
      if (digit != '9') {
        ++digit;
        return;
      }
      digit = '0';
    }
    m_start.insert(first, 1, '1');
  }

  ErrorReport& m_report;
  std::string m_prefix;  // "LIST:"
  TextEncoding m_encoding;
  std::string m_converted;
  std::size_t m_line = 0;  // the line of m_start, 0 before the first problem
  std::string m_start;
};

int Check(const ToolOptions& options) {
  const ToolInputs inputs = ResolveInputs(options);
  const ToolInput list(options.listPath);
  ErrorReport report;
  for (const WiringProblem& problem : CheckWiring(inputs.map)) {
    report.Begin().append(OneLine(inputs.wiringSource + ": BIT" + std::to_string(problem.bit) + ": " +
                                  MessageText(problem.message, options.encoding)));
    report.End();
  }
  CheckReport sink(report, ListName(options), options.encoding);
  ListChecker checker;
  ListTextEntries entries(list.Descriptor(), list.ReadFailure(), false);
  while (const std::optional<std::string_view> entry = entries.Next()) checker.Check(*entry, sink);
  return report.Any() ? 3 : 0;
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
  WriteListText(options, ImportedList(options, wiring));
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
  const ToolInput list(options.listPath);
  // As for generation: text appended to the list itself must not be read back.
  ListTextEntries entries(list.Descriptor(), list.ReadFailure(),
                          !options.outputPath && WritesIntoItsInput(list.Descriptor()));
  TextOutput output(options.encoding, options.crlf, options.outputPath);
  PatternDrawing drawing(OutputWidth(options), options.encoding == TextEncoding::Utf8,
                         [&output](std::string_view line) { output.RawLine(line); });
  try {
    while (const std::optional<std::string_view> entry = entries.Next()) drawing.Add(*entry);
  } catch (const ConversionError&) {
    output.KeepWhatWasWritten();
    throw;
  }
  drawing.Finish();
  output.Finish();
  return 0;
}

int WriteAllToStandardOutput(std::string_view text) {
  WriteToStandardOutput(text);
  return 0;
}

int Fail(int status, std::string_view message, std::string_view after = {}) {
  std::string text(kProgram);
  text.append(OneLine(message)).append("\n").append(after);
  WriteToStandardError(text);
  return status;
}

int Run(int argc, char** argv) {
  ToolOptions options;
  try {
    options = ParseCommandLine({argv + 1, argv + argc});
    RefuseOutputOverInput(options);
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
    const std::string place = error.Source().empty() ? table : error.Source();
    const std::string line = error.Line() == 0 ? std::string() : ":" + std::to_string(error.Line());
    return Fail(1, place + line + ": " + MessageText(error.what(), options.encoding));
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
  // Past a file-size limit a write then fails with EFBIG and is reported, instead of the signal ending the program
  // without a word and leaving its temporary file.
  std::signal(SIGXFSZ, SIG_IGN);
  return segcode::Run(argc, argv);
}
