#include "emitter_run.h"

namespace segcode::test {

void RunEmitter(EmitterKind kind, const PatternList& list, const PortBitMap& map, DisplayMode mode,
                std::string_view registerName, LineSink sink) {
  switch (kind) {
    case EmitterKind::ValueFunction:
      ValueFunctionEmitter(list, map, mode, sink);
      return;
    case EmitterKind::MapArray:
      MapArrayEmitter(list, map, mode, sink);
      return;
    case EmitterKind::PortWrite:
      PortWriteEmitter(list, map, mode, registerName, sink);
      return;
  }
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
