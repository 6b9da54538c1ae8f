#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace segcode::test {

struct ProgramResult {
  int status = -1;  // the exit status, or 128 + the signal that ended the program
  std::string out;
  std::string err;
};

/// Runs `program` with `args`, feeding `input` to its standard input and collecting both outputs.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args, std::string_view input = {},
                         const std::optional<std::string>& folder = std::nullopt);

/// Runs the built segcode-gen.
ProgramResult RunTool(const std::vector<std::string>& args, std::string_view input = {},
                      const std::optional<std::string>& folder = std::nullopt);

/// A fresh folder, removed with everything in it at the end of the test.
class TempFolder final {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return m_path; }
  /// The path of `name` inside the folder.
  std::string File(std::string_view name) const;
  /// Writes `bytes` to `name` inside the folder and gives its path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  /// The names inside the folder, sorted.
  std::vector<std::string> Names() const;

 private:
  std::string m_path;
};

/// The bytes of a file; nullopt when it cannot be read.
std::optional<std::string> ReadBytes(const std::string& path);

}  // namespace segcode::test
