#include "engine/path_form.h"

#include <gtest/gtest.h>

namespace velunar::engine {
namespace {

// One row: the text passed in, whether a trailing separator is wanted, the separator to use, and
// the exact result expected.
struct PathFormCase {
  const char* input;
  bool add;
  char separator;
  const char* expected;
};

class SetTrailingBackslashTest : public ::testing::TestWithParam<PathFormCase> {};

TEST_P(SetTrailingBackslashTest, GivesTheFixedForm) {
  const PathFormCase& c = GetParam();
  EXPECT_EQ(SetTrailingBackslash(c.input, c.add, c.separator), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SetTrailingBackslashTest,
    ::testing::Values(PathFormCase{"  C:\\Veri  ", true, '\\', "C:\\Veri\\"},
                      PathFormCase{"C:\\Veri\\", true, '\\', "C:\\Veri\\"},
                      PathFormCase{"C:\\", false, '\\', "C:"},
                      PathFormCase{"C:\\Veri\\\\", false, '\\', "C:\\Veri\\"},
                      PathFormCase{"", true, '\\', ""}, PathFormCase{"", false, '\\', ""},
                      PathFormCase{"   ", true, '\\', ""}, PathFormCase{"   ", false, '\\', ""},
                      PathFormCase{" /home/ayşe/Belgeler ", true, '/', "/home/ayşe/Belgeler/"},
                      PathFormCase{"/", false, '/', ""}, PathFormCase{"/", true, '/', "/"},
                      // Only blanks are trimmed, not tabs.
                      PathFormCase{"\t/a", true, '/', "\t/a/"}));

TEST(SetTrailingBackslashTest, DefaultsToTheNativeSeparator) {
  EXPECT_EQ(SetTrailingBackslash("x", true), std::string("x") + platform::kPathSeparator);
}

}  // namespace
}  // namespace velunar::engine
