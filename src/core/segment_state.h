#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace segcode {

/// The eight segments of the indicator, always taken in this order; h is the point.
enum class Segment : std::uint8_t { a, b, c, d, e, f, g, h };

inline constexpr std::size_t kSegmentCount = 8;

/// Lit or dark for each segment, segment a first.
struct SegmentState {
  std::array<bool, kSegmentCount> lit{};

  bool operator==(const SegmentState&) const = default;
  bool IsLit(Segment segment) const { return lit[static_cast<std::size_t>(segment)]; }
  bool AnyLit() const;
};

SegmentState ToggleSegment(SegmentState state, Segment segment);

SegmentState ClearSegments(SegmentState state);

}  // namespace segcode
