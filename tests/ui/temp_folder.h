#pragma once

#include <string>
#include <string_view>

namespace segcode::testing {

/// A fresh folder under the system's temporary folder, removed with everything in it at the end of the test.
class TempFolder final {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  /// The folder with its trailing "/", as a program folder is given.
  const std::string& Path() const { return m_path; }
  std::string File(std::string_view name) const { return m_path + std::string(name); }

  void Write(std::string_view name, std::string_view bytes) const;
  std::string Read(std::string_view name) const;
  bool Exists(std::string_view name) const;

 private:
  std::string m_path;
};

}  // namespace segcode::testing
