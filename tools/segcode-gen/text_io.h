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

/// Where the generated text goes, line by line: each line is converted to the chosen encoding and ended in one
/// reused buffer, which leaves in pieces as it fills. Standard output receives the pieces as they come; a file is
/// replaced only at Finish(), so a run that stops early leaves it as it was.
class TextOutput final {
 public:
  TextOutput(TextEncoding encoding, bool crlf, std::optional<std::string> path);

  /// One line of Windows-1251 text without its line end.
  void Line(std::string_view line);
  /// One line already in the bytes of the output (a drawing in UTF-8), without its line end.
  void RawLine(std::string_view line);
  /// After a failure: standard output receives what it has not yet, a file nothing. Throws StorageError.
  void KeepWhatWasWritten();
  /// Completes the text: standard output receives the rest, the file is replaced. Throws StorageError.
  void Finish();

 private:
  void EndLine();
  void Deliver();

  TextEncoding m_encoding;
  std::string_view m_lineEnd;
  std::optional<std::string> m_path;
  std::string m_buffer;
  std::string m_fileText;
};

}  // namespace segcode
