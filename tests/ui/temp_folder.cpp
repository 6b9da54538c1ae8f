/*
 * Gives a test a directory of its own that lives exactly as long as the object: the constructor
 * creates it and the destructor deletes the whole tree. A failed creation, write or read throws,
 * so the test stops there.
 */
#include "temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace segcode::testing {

TempFolder::TempFolder() {
  // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and pattern
  // holds the real name afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "segcode-ui-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("mkdtemp failed");
  }
  m_path = pattern + "/";
}

TempFolder::~TempFolder() {
  // With an error_code, a failed removal is reported there and ignored instead of thrown out of
  // the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

void TempFolder::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("cannot write test file");
  }
}

std::string TempFolder::Read(std::string_view name) const {
  std::ifstream in(File(name), std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read test file");
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TempFolder::Exists(std::string_view name) const {
  std::error_code ignored;
  // symlink_status does not follow links, so a link whose target is gone still counts as existing.
  return std::filesystem::exists(std::filesystem::symlink_status(File(name), ignored));
}

}  // namespace segcode::testing
