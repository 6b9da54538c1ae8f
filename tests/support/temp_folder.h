#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace segcode::test {

/// A fresh folder under /tmp, removed with everything in it at the end of the test. It is open to every user, so a
/// child that has dropped its privileges can still reach what a test puts there.
class TempFolder final {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  /// The folder, without a trailing "/".
  const std::string& Path() const { return m_path; }
  /// The folder with its trailing "/", as a program folder is given.
  std::string ProgramFolder() const { return m_path + "/"; }
  /// The path of `name` inside the folder.
  std::string File(std::string_view name) const { return m_path + "/" + std::string(name); }
  std::string operator/(std::string_view name) const { return File(name); }

  /// Writes `bytes` to `name` inside the folder and gives its path; throws when it cannot.
  std::string Write(std::string_view name, std::string_view bytes) const;
  /// The bytes of `name` inside the folder; throws when it cannot be read.
  std::string Read(std::string_view name) const;
  /// Whether `name` exists inside the folder (a dangling link counts).
  bool Exists(std::string_view name) const;
  /// The names inside the folder, sorted.
  std::vector<std::string> Names() const;

 private:
  std::string m_path;
};

}  // namespace segcode::test
