// Downloads and the reachability check against a local server, on every
// system; links, and the reason of a redirect to a file, in
// network_posix_test.cpp.
#include "tests/system/download_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/downloads.h"
#include "platform/errors.h"
#include "tests/support/recording_file_system.h"

namespace velunar::system {
namespace {

TEST(DownloadAddressTest, LowerCasesAndPutsHttpInFront) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"HTTP://Example.COM/Path/File.TXT?Q=A", "http://example.com/path/file.txt?q=a"},
      {"hTtP://x.org", "http://x.org"},
      {"www.Example.com/Dosya", "http://www.example.com/dosya"},
      {"https://Secure.example/A", "https://secure.example/a"},
      {"ftp://files.example/a", "http://ftp://files.example/a"},
      {"", "http://"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(DownloadAddress(in), out) << in;
}

TEST(ReachabilityTest, ConnectsToAListeningPortOnly) {
  testing::LocalHttpServer server({});
  EXPECT_TRUE(IsInternetReachable(server.Url("/")));
  EXPECT_TRUE(IsInternetReachable("127.0.0.1:" + std::to_string(server.port())));
  EXPECT_FALSE(IsInternetReachable("http://127.0.0.1:" + std::to_string(testing::ClosedPort())));
  EXPECT_FALSE(IsInternetReachable(""));
  EXPECT_FALSE(IsInternetReachable("ftp://127.0.0.1:" + std::to_string(server.port())));
  EXPECT_FALSE(IsInternetReachable("file:///etc/passwd"));
}

TEST_F(DownloadTest, WritesTheBodyAndAsksCachesForAFreshCopy) {
  const std::string target = folder_ / "indirilen.txt";
  // The server's routes are case-sensitive, so "/FILE.TXT" is only found because the address is
  // lower-cased.
  EXPECT_TRUE(DownloadUrlToFile(Url("/FILE.TXT"), target));  // the whole address is lower-cased
  EXPECT_EQ(testing::ReadFile(target), "içerik\n");
  const std::vector<std::string> requests = server_.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].starts_with("GET /file.txt HTTP/1.1")) << requests[0];
  EXPECT_NE(requests[0].find("Cache-Control: no-cache"), std::string::npos);
  // Each download records one pointer change to 11 and one back to 0.
  EXPECT_EQ(Pointers(), (std::vector<long long>{11, 0}));

  const std::string without_scheme = Url("/moved").substr(7);
  EXPECT_TRUE(DownloadUrlToFile(without_scheme, folder_ / "yonlenen.txt"));
  EXPECT_EQ(testing::ReadFile(folder_ / "yonlenen.txt"), "içerik\n");
  // An empty body still counts as a success and leaves an empty file.
  EXPECT_TRUE(DownloadUrlToFile(Url("/empty"), folder_ / "bos.txt"));
  EXPECT_EQ(testing::ReadFile(folder_ / "bos.txt"), "");
}

TEST_F(DownloadTest, AFailureLeavesAnExistingFileAsItWas) {
  const std::string target = folder_ / "eski.txt";
  testing::WriteFile(target, "eski");
  const std::string closed = "http://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/a";
  // The three failures are a 404, a redirect to a file address and a refused connection. The calls
  // are cleared on each pass, so every attempt must restore the pointer by itself.
  for (const std::string& address : {Url("/missing"), Url("/to-file"), closed}) {
    windows_.calls.clear();
    EXPECT_FALSE(DownloadUrlToFile(address, target)) << address;
    EXPECT_EQ(testing::ReadFile(target), "eski");
    EXPECT_EQ(Pointers(), (std::vector<long long>{11, 0}));
  }
  // A target whose folder does not exist fails. The listings then show that only the original file
  // remains and that no hidden temporary file is left behind.
  EXPECT_FALSE(DownloadUrlToFile(Url("/file.txt"), folder_ / "yok/dosya.txt"));
  EXPECT_EQ(testing::ListTree(folder_.path()), "eski.txt\n");
  EXPECT_EQ(testing::ListHidden(folder_.path()), "");
}

TEST_F(DownloadTest, AReadOnlyFileIsNeverReplaced) {
  // The read-only attribute, or on POSIX the owner's write bit, which holds
  // for root too.
  const std::string target = folder_ / "salt okunur.txt";
  testing::WriteFile(target, "eski");
  testing::SetReadOnly(target);
  EXPECT_FALSE(DownloadUrlToFile(Url("/file.txt"), target));
  EXPECT_EQ(testing::ReadFile(target), "eski");
  // A folder as the target fails as well.
  EXPECT_FALSE(DownloadUrlToFile(Url("/file.txt"), folder_.path())) << "a folder";
  EXPECT_EQ(testing::ListHidden(folder_.path()), "");
  // Both refused attempts still change the pointer and set it back, one pair each.
  EXPECT_EQ(Pointers(), (std::vector<long long>{11, 0, 11, 0}));
}

TEST_F(DownloadTest, ASuccessfulDownloadReplacesTheFileOnlyWhenItCanBeCommitted) {
  const std::string target = folder_ / "hedef.txt";
  testing::WriteFile(target, "eski");
  testing::RecordingFileSystem fs;
  // The recording file system fails the commit step, so the download succeeds but must leave the
  // old content in place.
  fs.commit_error = std::make_error_code(std::errc::no_space_on_device);
  EXPECT_FALSE(DownloadUrlToFile(Url("/file.txt"), target, fs));
  EXPECT_EQ(testing::ReadFile(target), "eski");
  // The same download without the failing file system replaces the content.
  EXPECT_TRUE(DownloadUrlToFile(Url("/file.txt"), target));
  EXPECT_EQ(testing::ReadFile(target), "içerik\n");
  EXPECT_EQ(testing::ListHidden(folder_.path()), "");
}

// The network service names the reason of each failure.
TEST_F(DownloadTest, TheServiceTellsWhyADownloadFailed) {
  const std::string closed = "http://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/a";
  const std::vector<std::pair<std::string, std::error_code>> cases = {
      {Url("/file.txt"), {}},
      {Url("/missing"), platform::Error::kServerRefused},
      {closed, platform::Error::kConnectionFailed},
  };
  // A success is an empty error_code, whose false value also selects the body check below.
  for (const auto& [address, reason] : cases) {
    std::string body;
    const std::error_code got = platform::NativeDownloads().Download(address, [&](auto bytes) {
      body.append(bytes.data(), bytes.size());
      return true;
    });
    EXPECT_EQ(got, reason) << address << ": " << got.message();
    if (!reason) {
      EXPECT_EQ(body, "içerik\n");
    }
  }
  // A receiver that returns false stops the transfer, and the result reports that reason rather
  // than a network failure.
  const std::error_code stopped =
      platform::NativeDownloads().Download(Url("/file.txt"), [](auto) { return false; });
  EXPECT_EQ(stopped, platform::Error::kTransferStopped);
  EXPECT_EQ(stopped.message(), "the transfer was stopped by its receiver");
}

}  // namespace
}  // namespace velunar::system
