/*
 * Runs one emitter over a pattern list and passes its text on line by line. RunEmitter wraps the
 * list as an entry source and the callback as a sink, and End hands over what was written since
 * Begin. The two count functions give, for each kind, the number of lines around the entries.
 */
#include "emitter_run.h"

#include <string>

namespace segcode::test {
namespace {

// Each line handed to the callback alone, as a code page's text would hold it.
class CallbackSink final : public LineSink {
 public:
  explicit CallbackSink(const LineCallback& onLine) : m_onLine(onLine) {}
  std::string& Begin() override {
    // One buffer serves all lines, so the view given to the callback holds only until the next
    // Begin.
    m_line.clear();
    return m_line;
  }
  void End() override { m_onLine(m_line); }

 private:
  const LineCallback& m_onLine;
  std::string m_line;
};

}  // namespace

void RunEmitter(EmitterKind kind, const PatternList& list, const PortBitMap& map, DisplayMode mode,
                std::string_view registerName, const LineCallback& onLine) {
  ListEntrySource entries(list);
  CallbackSink sink(onLine);
  Emit(kind, GenerationInputs{map, mode, std::string(registerName), ConstantRadix::Binary}, entries, sink);
}

std::size_t OpeningLineCount(EmitterKind kind) {
  switch (kind) {
    case EmitterKind::ValueFunction:
      return 5;
    case EmitterKind::MapArray:
      return 1;
    case EmitterKind::PortWrite:
      return 6;
  }
  return 0;
}

std::size_t ClosingLineCount(EmitterKind kind) {
  switch (kind) {
    case EmitterKind::ValueFunction:
      return 4;
    case EmitterKind::MapArray:
      return 1;
    case EmitterKind::PortWrite:
      return 3;
  }
  return 0;
}

}  // namespace segcode::test
