// POSIX only: the names from other calls than the ones they come from
// (uname, the password entry); Windows's are in system_services_win32_test.cpp.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstring>

#include "lib/system/system_names.h"
#include "platform/system_info.h"

namespace velunar::system {
namespace {

TEST(SystemNamesTest, TheSystemsNamesAreTheHostsShortNameAndTheUsersLoginName) {
  // From other calls than the ones the names come from: the node name of
  // uname() up to its first dot, and the password entry of the effective user.
  utsname system{};
  ASSERT_EQ(uname(&system), 0);
  const char* node = system.nodename;
  const char* dot = std::strchr(node, '.');
  const std::string short_name(node,
                               dot ? static_cast<std::size_t>(dot - node) : std::strlen(node));
  ASSERT_FALSE(short_name.empty());
  if (short_name.size() < 32) {
    EXPECT_EQ(ComputerName(), short_name);
  } else {
    EXPECT_EQ(ComputerName(), "");  // does not fit the 32-character buffer
  }

  if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name) {
    EXPECT_EQ(UserName(), entry->pw_name);
    EXPECT_FALSE(UserName().empty());
  }
  // Too small a buffer fails and tells the size needed.
  std::uint32_t tiny = 1;
  char one[1] = {'z'};
  if (!UserName().empty()) {
    EXPECT_FALSE(platform::NativeSystemInfo().GetUserName(one, tiny));
    EXPECT_EQ(tiny, UserName().size() + 1);
    EXPECT_EQ(one[0], 'z');
  }
}

}  // namespace
}  // namespace velunar::system
