// The polarity that the two stored flags give, as the window's start-up sets its buttons.
#include <gtest/gtest.h>

#include "core/port_bit_map.h"
#include "storage/settings_file.h"

namespace segcode {
namespace {

TEST(DisplayModeOf, InverseOnlyWhenInvertIsSetAndNOInvertIsNot) {
  struct Case {
    bool invert;
    bool noInvert;
    DisplayMode mode;
  };
  for (const Case& c : {Case{false, true, DisplayMode::Direct}, Case{true, false, DisplayMode::Inverse},
                        Case{true, true, DisplayMode::Direct}, Case{false, false, DisplayMode::Direct}}) {
    StoredSettings settings;
    settings.Invert = c.invert;
    settings.NOInvert = c.noInvert;
    EXPECT_EQ(DisplayModeOf(settings), c.mode) << "Invert=" << c.invert << " NOInvert=" << c.noInvert;
  }
  EXPECT_EQ(DisplayModeOf(ParseSettingsText("[LED]\r\nInvert=1\r\nNOInvert=0\r\n")), DisplayMode::Inverse);
  EXPECT_EQ(DisplayModeOf(ParseSettingsText("")), DisplayMode::Direct);
}

}  // namespace
}  // namespace segcode
