#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "options.h"

namespace segcode {

/// All bytes of standard input. Throws StorageError.
std::string ReadStandardInput();

/// Writes all bytes to a descriptor; false (with errno set) when it could not.
bool WriteAll(int fd, std::string_view bytes);

/// Where the generated text goes: each line converted to the chosen encoding and ended; standard output receives
/// the text in pieces as it grows, a file receives it whole at Finish() or not at all.
class TextOutput final {
 public:
  TextOutput(TextEncoding encoding, bool crlf, std::optional<std::string> path);

  /// One line of Windows-1251 text without its line end.
  void Line(std::string_view line);
  /// Delivers what standard output has not received yet; nothing for a file. Throws StorageError.
  void FlushStandardOutput();
  /// Completes the text: standard output is flushed, the file replaced. Throws StorageError.
  void Finish();

 private:
  TextEncoding m_encoding;
  std::string_view m_lineEnd;
  std::optional<std::string> m_path;
  std::string m_pending;
};

}  // namespace segcode
