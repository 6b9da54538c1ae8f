#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace segcode {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// What a test writes into the user's folders must land in a home made for the test program, never the real one.
TEST(OwnHome, HomeAndEveryXdgFolderLieInAFreshFolderOfTheTestProgram) {
  const std::string home = Variable("HOME");
  ASSERT_TRUE(home.starts_with("/tmp/segcode-test-")) << home;
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
    EXPECT_NE(home, user->pw_dir);
  }
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Variable(name).starts_with(home + "/")) << Variable(name);
    EXPECT_EQ(::access(Variable(name).c_str(), W_OK), 0);
  }
}

}  // namespace
}  // namespace segcode
