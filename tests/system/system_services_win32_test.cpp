// The platform services of the system routines on Windows: the names with
// their buffer rules, libraries, the shell's opener and WinHTTP against a
// local server.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "lib/system/shell_open.h"
#include "platform/downloads.h"
#include "platform/errors.h"
#include "platform/errors_win32.h"
#include "platform/libraries.h"
#include "platform/shell.h"
#include "platform/system_info.h"
#include "platform/wide_text_win32.h"
#include "tests/support/temp_folder.h"
#include "tests/support/win32_files.h"
#include "tests/system/local_http_server.h"

namespace velunar::platform {
namespace {

// The expected names come from GetComputerNameExW and the USERNAME variable, not from the calls
// under test. After success the computer length excludes the NUL and the user size includes it.
TEST(Win32SystemInfoTest, TheNamesAreTheSystemsUnderTheBufferRules) {
  // From other sources than the calls the names come from.
  wchar_t netbios[64] = {};
  DWORD count = 64;
  ASSERT_TRUE(GetComputerNameExW(ComputerNameNetBIOS, netbios, &count));
  const std::string computer = Utf8FromWide(netbios);
  wchar_t login[256] = {};
  ASSERT_GT(GetEnvironmentVariableW(L"USERNAME", login, 256), 0U);
  const std::string user = Utf8FromWide(login);

  SystemInfo& info = NativeSystemInfo();
  char buffer[100] = {};
  // Only 32 of the buffer's 100 bytes are offered for the computer name.
  std::uint32_t length = 32;
  ASSERT_TRUE(info.GetComputerName(buffer, length));
  EXPECT_EQ(std::string(buffer), computer);
  EXPECT_EQ(length, computer.size());  // without the NUL
  std::uint32_t size = 100;
  ASSERT_TRUE(info.GetUserName(buffer, size));
  EXPECT_EQ(std::string(buffer), user);
  EXPECT_EQ(size, user.size() + 1);  // with the NUL

  // Too small a buffer is left alone and the size needed is told.
  char one[1] = {'z'};
  length = 1;
  EXPECT_FALSE(info.GetComputerName(one, length));
  // For an eight-character name such as "DIRAR-PC", success reports 8, while a one-byte buffer
  // fails and asks for 9. The buffer keeps its 'z' for both calls.
  EXPECT_EQ(length, computer.size() + 1);
  size = 1;
  EXPECT_FALSE(info.GetUserName(one, size));
  EXPECT_EQ(size, user.size() + 1);
  EXPECT_EQ(one[0], 'z');
}

// Load takes only a full path: a bare "kernel32.dll" fails with kNotALibraryPath. A file that is
// not a library gives ERROR_BAD_EXE_FORMAT, and a missing one gives ERROR_MOD_NOT_FOUND.
TEST(Win32LibrariesTest, LoadsByPathOnlyAndTellsTheSystemsReason) {
  wchar_t system[MAX_PATH] = {};
  ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0U);
  Libraries& libraries = NativeLibraries();
  std::error_code ec;
  const LibraryHandle kernel = libraries.Load(Utf8FromWide(system) + "\\kernel32.dll", ec);
  ASSERT_NE(kernel, nullptr) << ec.message();
  EXPECT_FALSE(ec);
  // An existing export resolves to a non-null address and an unknown name to null.
  EXPECT_NE(libraries.Symbol(kernel, "GetTickCount"), nullptr);
  EXPECT_EQ(libraries.Symbol(kernel, "VelunarYok"), nullptr);
  libraries.Free(kernel);

  EXPECT_EQ(libraries.Load("kernel32.dll", ec), nullptr);
  EXPECT_EQ(ec, make_error_code(Error::kNotALibraryPath));
  const testing::TempFolder folder;
  testing::WriteWin32File(folder / "notlar.dll", "no library");
  EXPECT_EQ(libraries.Load(folder / "notlar.dll", ec), nullptr);
  EXPECT_EQ(ec, Win32Error(ERROR_BAD_EXE_FORMAT));
  EXPECT_EQ(libraries.Load(folder / "yok.dll", ec), nullptr);
  EXPECT_EQ(ec, Win32Error(ERROR_MOD_NOT_FOUND));
}

// The batch file writes the output of "cd", its current folder, beside itself, so the file shows
// which working folder the shell gave it.
TEST(Win32ShellTest, TheShellOpensWithTheDefaultActionInTheWorkingFolder) {
  const testing::TempFolder folder;
  // The default action of a batch file runs it; it writes its working folder.
  testing::WriteWin32File(folder / "yaz.bat", "@echo off\r\ncd > \"%~dp0nerede.txt\"\r\n");
  Shell& shell = NativeShell();
  EXPECT_GT(shell.OpenWith("", folder / "yaz.bat", "C:\\users", {}), 32);
  // The shell returns before the batch file has run.
  std::string written;
  // Polls for up to 200 × 50 ms = 10 seconds. "<yok>" is what the read gives for a missing file,
  // and fewer than three characters are taken as not yet written.
  for (int tries = 0; tries < 200 && written.size() < 3; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    written = testing::ReadWin32File(folder / "nerede.txt");
    if (written == "<yok>") written.clear();
  }
  EXPECT_EQ(written, "C:\\users\r\n");

  // A file that does not exist gives 2 instead of a value above 32.
  EXPECT_EQ(shell.OpenWith("", folder / "yok.txt", "C:\\", {}), 2);  // no such file
}

// A path with a drive is absolute: it reaches the shell as it is, not below
// the current folder; only a relative name is put below that.
TEST(Win32ShellTest, TheOpenerTakesAPathWithADriveAsItIs) {
  // "." is relative, so it comes back as the current folder, a separator and "."; dropping the
  // last character leaves the prefix for relative names. If here is "C:\work\.", "rapor.pdf" must
  // become "C:\work\rapor.pdf".
  const std::string here = system::ShellTarget(".");
  ASSERT_GE(here.size(), 3U);
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\x", "C:\\x"},
      {"c:/x/y.txt", "c:/x/y.txt"},
      {"D:rapor.txt", "D:rapor.txt"},  // from that drive's own current folder
      {"\\\\sunucu\\pay\\a.txt", "\\\\sunucu\\pay\\a.txt"},
      {"\\Windows", "\\Windows"},
      {"mailto:ali@example.com", "mailto:ali@example.com"},
      {"rapor.pdf", here.substr(0, here.size() - 1) + "rapor.pdf"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(system::ShellTarget(in), out) << in;

  // The whole way: the batch file named by its full path runs in "C:\".
  const testing::TempFolder folder;
  testing::WriteWin32File(folder / "yaz.bat", "@echo off\r\ncd > \"%~dp0nerede.txt\"\r\n");
  // The temporary folder must begin with a drive letter, so the batch file's full path counts as
  // absolute and reaches the shell as it is.
  ASSERT_EQ(folder.path()[1], ':') << folder.path();
  // With an empty second argument the batch file still runs and must report "C:\" as its working
  // folder.
  EXPECT_GT(system::ShellOpenTarget(folder / "yaz.bat", ""), 32);
  std::string written;
  for (int tries = 0; tries < 200 && written.size() < 3; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    written = testing::ReadWin32File(folder / "nerede.txt");
    if (written == "<yok>") written.clear();
  }
  EXPECT_EQ(written, "C:\\\r\n");
}

// Each chunk is appended to body, and the callback's answer decides whether the transfer goes on;
// with keep false it must end with kTransferStopped.
class WinHttpTest : public ::testing::Test {
 protected:
  std::error_code Fetch(const std::string& address, std::string& body, bool keep = true) {
    body.clear();
    return NativeDownloads().Download(address, [&](std::span<const char> bytes) {
      body.append(bytes.data(), bytes.size());
      return keep;
    });
  }

  // Each path maps to a status, a body and a redirect target; "/dongu" redirects to itself and
  // "/ftp" to an ftp address.
  testing::LocalHttpServer server_{{
      {"/dosya.txt", {200, "içerik\n", ""}},
      {"/bos", {200, "", ""}},
      {"/tasindi", {302, "", "/dosya.txt"}},
      {"/dongu", {302, "", "/dongu"}},
      {"/ftp", {302, "", "ftp://127.0.0.1/dosya.txt"}},
      {"/hata", {500, "sunucu hatası", ""}},
  }};
};

// True for the server's address and for a bare host and port, which is taken as http; false for a
// closed port, an ftp address and a file address.
TEST_F(WinHttpTest, ReachesAListeningServerOnly) {
  Downloads& downloads = NativeDownloads();
  const std::string port = std::to_string(server_.port());
  EXPECT_TRUE(downloads.CheckConnection(server_.Url("/")));
  EXPECT_TRUE(downloads.CheckConnection("127.0.0.1:" + port));  // taken as http
  EXPECT_FALSE(
      downloads.CheckConnection("http://127.0.0.1:" + std::to_string(testing::ClosedPort())));
  EXPECT_FALSE(downloads.CheckConnection("ftp://127.0.0.1:" + port));
  EXPECT_FALSE(downloads.CheckConnection("file:///C:/windows/win.ini"));
}

// Exactly one GET with HTTP/1.1 and "Cache-Control: no-cache" must reach the server. A 302 to
// /dosya.txt yields that file's body, and an empty 200 body gives empty text with no error.
TEST_F(WinHttpTest, DownloadsTheBodyAfterRedirectsAndAsksCachesForAFreshCopy) {
  std::string body;
  EXPECT_FALSE(Fetch(server_.Url("/dosya.txt"), body));
  EXPECT_EQ(body, "içerik\n");
  const std::vector<std::string> requests = server_.Requests();
  ASSERT_EQ(requests.size(), 1U);
  EXPECT_TRUE(requests[0].starts_with("GET /dosya.txt HTTP/1.1")) << requests[0];
  EXPECT_NE(requests[0].find("Cache-Control: no-cache"), std::string::npos) << requests[0];
  EXPECT_FALSE(Fetch(server_.Url("/tasindi"), body));
  EXPECT_EQ(body, "içerik\n");
  EXPECT_FALSE(Fetch(server_.Url("/bos"), body));
  EXPECT_EQ(body, "");
}

TEST_F(WinHttpTest, TellsWhyADownloadFailed) {
  std::string body;
  // A missing path, a 500, a redirect to itself and a redirect to ftp all give kServerRefused; an
  // address that is not http, or has no host, gives kAddressUnusable; a closed port gives
  // kConnectionFailed.
  const std::pair<std::string, std::error_code> cases[] = {
      {server_.Url("/yok"), Error::kServerRefused},
      {server_.Url("/hata"), Error::kServerRefused},
      {server_.Url("/dongu"), Error::kServerRefused},
      {server_.Url("/ftp"), Error::kServerRefused},
      {"ftp://127.0.0.1/dosya.txt", Error::kAddressUnusable},
      {"http://", Error::kAddressUnusable},
      {"http://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/", Error::kConnectionFailed},
  };
  for (const auto& [address, reason] : cases) {
    EXPECT_EQ(Fetch(address, body), reason) << address;
  }
  // The callback refuses the first chunk, so the download must stop with kTransferStopped.
  EXPECT_EQ(Fetch(server_.Url("/dosya.txt"), body, false), Error::kTransferStopped);
}

}  // namespace
}  // namespace velunar::platform
