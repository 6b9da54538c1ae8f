#include <gtest/gtest.h>

#include "support/own_home.h"

// The main of every test program without a window: the tests run in a home of their own.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const segcode::test::OwnHome home;
  return RUN_ALL_TESTS();
}
