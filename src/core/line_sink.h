#pragma once

#include <string>
#include <string_view>

namespace segcode {

/// Whatever receives an emitter's lines, one at a time and in order: the emitter appends the line (without a line
/// end) to the string that Begin() returns and then calls End(). The string may already hold earlier text, which the
/// emitter leaves as it is, so a long output is formed in place instead of line by line and copied again.
class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual std::string& Begin() = 0;
  virtual void End() = 0;
};

/// The lines gathered into one text, each followed by `lineEnd`.
class TextSink final : public LineSink {
 public:
  TextSink(std::string& text, std::string_view lineEnd) : m_text(text), m_lineEnd(lineEnd) {}
  std::string& Begin() override { return m_text; }
  void End() override { m_text.append(m_lineEnd); }

 private:
  std::string& m_text;
  std::string_view m_lineEnd;
};

}  // namespace segcode
