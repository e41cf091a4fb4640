// The names under the buffer rules of the system's calls, on every system;
// the names that the system itself gives are in system_names_posix_test.cpp
// and system_services_win32_test.cpp.
#include "lib/system/system_names.h"

#include <gtest/gtest.h>
#include "tests/support/fake_system_info.h"

namespace velunar::system {
namespace {

TEST(SystemNamesTest, UsesTheBufferSizesAndLengths) {
  testing::FakeSystemInfo names;
  names.computer = "DIRAR-PC";
  names.user = "ayse";
  EXPECT_EQ(ComputerName(names), "DIRAR-PC");
  EXPECT_EQ(names.computer_length_seen, 32u);
  EXPECT_EQ(UserName(names), "ayse");
  EXPECT_EQ(names.user_size_seen, 100u);
}

TEST(SystemNamesTest, NothingWrittenGivesEmptyText) {
  testing::FakeSystemInfo names;
  names.write_user = false;
  EXPECT_EQ(UserName(names), "");
  names.computer = std::string(40, 'x');  // does not fit the 32-character buffer
  EXPECT_EQ(ComputerName(names), "");
}

}  // namespace
}  // namespace velunar::system
