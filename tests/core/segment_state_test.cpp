/*
 * Checks that toggling and clearing return a new state with just the intended segments changed,
 * and that AnyLit agrees. States are built from and compared as strings of eight digits, converted
 * by FromDigits and Digits, so a failure shows the whole state.
 */
#include "core/segment_state.h"

#include <gtest/gtest.h>

#include <string>

#include "support/segment_text.h"

namespace segcode {
namespace {

using test::Digits;
using test::FromDigits;

// The order must match the digit order of the strings, since the toggle test uses one index for
// both.
constexpr Segment kAll[] = {Segment::a, Segment::b, Segment::c, Segment::d,
                            Segment::e, Segment::f, Segment::g, Segment::h};

TEST(SegmentState, StartsAllDark) {
  const SegmentState state;
  EXPECT_EQ(Digits(state), "00000000");
  EXPECT_FALSE(state.AnyLit());
}

TEST(SegmentState, ToggleFlipsOnlyTheNamedSegment) {
  for (const char* start : {"00000000", "11111111", "01100000"}) {
    for (std::size_t i = 0; i < kSegmentCount; ++i) {
      // From 01100000, index 1 must give 00100000: b goes dark and the other seven digits stay.
      std::string expected = start;
      expected[i] = expected[i] == '1' ? '0' : '1';
      const SegmentState toggled = ToggleSegment(FromDigits(start), kAll[i]);
      EXPECT_EQ(Digits(toggled), expected) << "start " << start << " segment " << i;
      EXPECT_EQ(toggled.IsLit(kAll[i]), expected[i] == '1');
      EXPECT_EQ(ToggleSegment(toggled, kAll[i]), FromDigits(start)) << "toggling twice restores the state";
    }
  }
}

TEST(SegmentState, ClearDarkensEverySegment) {
  for (const char* start : {"00000000", "11111111", "00000001", "10000000", "01010101"}) {
    const SegmentState cleared = ClearSegments(FromDigits(start));
    EXPECT_EQ(Digits(cleared), "00000000") << start;
    EXPECT_FALSE(cleared.AnyLit()) << start;
  }
}

TEST(SegmentState, AnyLitSeesEachSegmentAlone) {
  for (const Segment segment : kAll) {
    EXPECT_TRUE(ToggleSegment(SegmentState{}, segment).AnyLit()) << static_cast<int>(segment);
  }
}

}  // namespace
}  // namespace segcode
