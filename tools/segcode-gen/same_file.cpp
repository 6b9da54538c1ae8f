/*
 * Looks up the output file once, then compares it with the settings file and the inputs of the
 * chosen action, throwing at the first match.
 */
#include "same_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "messages.h"

namespace segcode {
namespace {

// Inode numbers are unique only within one device, so both must agree; two hard links to one file
// match although their paths differ.
bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

void RefuseOutputOverInput(const ToolOptions& options) {
  if (!options.outputPath) return;
  struct stat output {};
  // Only a regular file loses its text: /dev/null may well be both the input and the output.
  if (::stat(options.outputPath->c_str(), &output) != 0 || !S_ISREG(output.st_mode)) return;

  const auto refuse = [&](std::string_view what, std::string_view input) {
    throw UsageError("the output '" + OneLine(*options.outputPath) + "' is the same file as the " + std::string(what) +
                     " '" + OneLine(input) + "'; it would be replaced by what is read from it");
  };
  // No path means standard input, whose open descriptor is examined, so a list redirected from the
  // output file is caught too. An input that cannot be examined is passed over.
  const auto check = [&](std::string_view what, const std::optional<std::string>& path) {
    struct stat input {};
    if (path) {
      if (::stat(path->c_str(), &input) == 0 && SameFile(input, output)) refuse(what, *path);
    } else if (::fstat(STDIN_FILENO, &input) == 0 && SameFile(input, output)) {
      refuse(what, "<stdin>");
    }
  };

  // Without this test, an absent settings path would be checked as standard input.
  if (options.settingsPath) check("settings file", options.settingsPath);
  switch (options.action) {
    case ToolAction::Generate:
    case ToolAction::Check:
    case ToolAction::Show:
      check("list", options.listPath);
      break;
    case ToolAction::Import:
      // Import needs importPath set, since it is dereferenced here; "-" becomes nullopt, which
      // selects standard input.
      check("table", *options.importPath == "-" ? std::nullopt : options.importPath);
      for (const std::string& header : options.importHeaders) check("header", header);
      break;
    case ToolAction::Preset:
    case ToolAction::Help:
    case ToolAction::Version:
      break;
  }
}

}  // namespace segcode
