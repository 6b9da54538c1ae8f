/*
 * Queries and changes segment states by value: toggling and clearing work on a copy, so a caller
 * must store the returned state.
 */
#include "segment_state.h"

#include <algorithm>

namespace segcode {

bool SegmentState::AnyLit() const {
  return std::any_of(lit.begin(), lit.end(), [](bool on) { return on; });
}

SegmentState ToggleSegment(SegmentState state, Segment segment) {
  const auto index = static_cast<std::size_t>(segment);
  state.lit[index] = !state.lit[index];
  return state;
}

SegmentState ClearSegments(SegmentState state) {
  state.lit.fill(false);
  return state;
}

}  // namespace segcode
