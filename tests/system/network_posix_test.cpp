// POSIX only: a symbolic link as the download's target (Wine makes none),
// curl's reason for a redirect to a file and the schemes that a redirect may
// reach; WinHTTP's reasons are in system_services_win32_test.cpp.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/downloads.h"
#include "platform/errors.h"
#include "tests/system/download_fixture.h"

namespace velunar::system {
namespace {

TEST_F(DownloadTest, ALinkIsWrittenThroughAndStays) {
  testing::MakeFolder(folder_ / "asıl");
  const std::string real = folder_ / "asıl/dosya.txt";
  testing::WriteFile(real, "eski");
  const std::string link = folder_ / "bağ.txt";
  std::filesystem::create_symlink(real, link);
  EXPECT_TRUE(DownloadUrlToFile(Url("/file.txt"), link));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(testing::ReadFile(real), "içerik\n");

  ASSERT_EQ(chmod(real.c_str(), 0444), 0);
  EXPECT_FALSE(DownloadUrlToFile(Url("/moved"), link)) << "it leads to a read-only file";
  EXPECT_EQ(testing::ReadFile(real), "içerik\n");

  const std::string dangling = folder_ / "boş bağ.txt";
  std::filesystem::create_symlink(folder_ / "yok.txt", dangling);
  EXPECT_FALSE(DownloadUrlToFile(Url("/file.txt"), dangling));
  EXPECT_TRUE(std::filesystem::is_symlink(dangling));
  EXPECT_FALSE(testing::Exists(folder_ / "yok.txt"));
  EXPECT_EQ(testing::ListHidden(folder_.path()) + testing::ListHidden(folder_ / "asıl"), "");
}

TEST_F(DownloadTest, ARedirectToAFileIsAnAddressThatCannotBeUsed) {
  const std::error_code got =
      platform::NativeDownloads().Download(Url("/to-file"), [](auto) { return true; });
  EXPECT_EQ(got, platform::Error::kAddressUnusable) << got.message();
}

// The local server speaks plain http only, and libcurl trusts no certificate
// that a test could make, so the redirect from https to http is checked where
// libcurl is told which schemes a redirect may reach.
TEST(RedirectSchemesTest, AnHttpsDownloadIsNeverRedirectedToHttp) {
  const std::pair<std::string, std::string> cases[] = {
      {"https://example.com/a", "https"},
      {"HTTPS://example.com/a", "https"},
      {"http://example.com/a", "http,https"},
      {"example.com/a", "http,https"},  // taken as http
      {"https:", "http,https"},
      {"", "http,https"},
  };
  for (const auto& [address, schemes] : cases) {
    EXPECT_EQ(platform::RedirectSchemes(address), schemes) << address;
  }
}

}  // namespace
}  // namespace velunar::system
