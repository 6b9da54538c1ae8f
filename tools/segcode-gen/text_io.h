#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/line_sink.h"
#include "options.h"
#include "storage/safe_file.h"

namespace segcode {

/// The start of the message for a standard input that cannot be read, which the system's reason completes.
inline constexpr std::string_view kStandardInputFailure = "Cannot read standard input. ";

/// Where the generated text goes, line by line: the lines are formed in one reused buffer in Windows-1251, and the
/// buffer leaves in pieces as it fills, each piece converted to the chosen encoding as it leaves. Standard output
/// receives the pieces as they come; a file receives them in the temporary file of its replacement, which takes the
/// file's place only at Finish(), so a run that stops early leaves the file as it was and no temporary file behind. As
/// a LineSink it takes an emitter's lines straight into that buffer.
class TextOutput final : public LineSink {
 public:
  /// Throws StorageError when the replacement of the file cannot begin.
  TextOutput(TextEncoding encoding, bool crlf, const std::optional<std::string>& path);

  /// One line of Windows-1251 text without its line end.
  void Line(std::string_view line);
  /// One line already in the bytes of the output (a drawing in UTF-8), without its line end.
  void RawLine(std::string_view line);
  /// After a failure: standard output receives what it has not yet, a file nothing. Throws StorageError.
  void KeepWhatWasWritten();
  /// Completes the text: standard output receives the rest, the file is replaced. Throws StorageError.
  void Finish();

  /// An emitter's line in Windows-1251, appended to the buffer; End() ends it, and may throw StorageError.
  std::string& Begin() override { return m_text; }
  void End() override;

 private:
  void Encode();
  void Deliver();

  TextEncoding m_encoding;
  std::string_view m_lineEnd;
  std::optional<FileReplacement> m_file;
  std::string m_text;  // Windows-1251 lines not yet delivered (or, for Windows-1251 output, any lines)
  // For UTF-8 output: the converted text not yet delivered, in room that is kept from piece to piece.
  std::string m_encoded;
  std::size_t m_encodedSize = 0;
};

/// Writes all of `text` to standard output. Throws StorageError "Cannot write to standard output. <reason>".
void WriteToStandardOutput(std::string_view text);

/// Writes a message to standard error; a failure to do so has nowhere to be told.
void WriteToStandardError(std::string_view text);

}  // namespace segcode
