/*
 * Makes one temporary folder per object and reads, writes and lists files in it. The constructor
 * fixes the path that the other methods build on, and the destructor deletes the whole tree. Write
 * and Read throw on failure, while Names and the cleanup pass over file system errors.
 */
#include "temp_folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace segcode::test {

TempFolder::TempFolder() {
  // mkdtemp replaces the six X in place, so pattern holds the real name afterwards.
  std::string pattern = "/tmp/segcode-test-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  // mkdtemp gives the folder mode 0700, hence the chmod that follows.
  m_path = pattern;
  ::chmod(m_path.c_str(), 0777);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Restore access everywhere first: a test may leave a folder without write or search permission.
  for (auto it = std::filesystem::recursive_directory_iterator(m_path, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // chmod follows links and would change a folder outside the tree. It also has to come before
    // the increment, which opens this folder.
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) ::chmod(it->path().c_str(), 0777);
  }
  std::filesystem::remove_all(m_path, ignored);
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a name and its content, as every call reads
std::string TempFolder::Write(std::string_view name, std::string_view bytes) const {
  std::string path = File(name);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
  return path;
}

std::string TempFolder::Read(std::string_view name) const {
  std::ifstream file(File(name), std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + File(name));
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool TempFolder::Exists(std::string_view name) const {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(File(name), ignored));
}

std::vector<std::string> TempFolder::Names() const {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& item : std::filesystem::directory_iterator(m_path, ignored)) {
    names.push_back(item.path().filename().string());
  }
  // The iterator gives names in no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace segcode::test
