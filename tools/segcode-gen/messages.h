#pragma once

#include <string>
#include <string_view>

namespace segcode {

/// The text with its control characters written as escapes (\n, \r, \t, \xNN), so that a message that quotes a
/// file name or an entry stays on one line and cannot move a terminal's cursor. Other bytes are kept.
std::string OneLine(std::string_view text);
/// The same, appended to `out`.
void AppendOneLine(std::string& out, std::string_view text);

/// Report lines for standard error, gathered into pieces so that a long report costs few system calls and is never
/// held whole. A failure to write has nowhere to be told and is ignored.
class ErrorReport final {
 public:
  ErrorReport();
  ErrorReport(const ErrorReport&) = delete;
  ErrorReport& operator=(const ErrorReport&) = delete;
  ~ErrorReport();

  /// The buffer to append one line to, without its line end; End() ends it.
  std::string& Begin() { return m_text; }
  void End();
  /// Whether any line was reported.
  bool Any() const { return m_any; }
  void Flush();

 private:
  std::string m_text;
  bool m_any = false;
};

}  // namespace segcode
