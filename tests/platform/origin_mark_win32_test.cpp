// The mark of a file's origin ("Zone.Identifier") carried from the source to
// the new file of a copy. Wine holds no named streams (its drives declare
// none, and a stream opened relative to a file is "path not found"), so the
// rules are tested through the seam with a double, and the system's calls on
// real files, where the test compares with what the drive declares.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/errors_win32.h"
#include "platform/file_system.h"
#include "platform/file_system_win32.h"
#include "platform/origin_mark_win32.h"
#include "tests/support/temp_folder.h"
#include "tests/support/win32_files.h"

namespace velunar::platform {
namespace {

const std::string kInternetMark =
    "[ZoneTransfer]\r\nZoneId=3\r\nHostUrl=https://example.org/kur.exe\r\n";

// A mark of one byte more than the part held in memory at once.
std::string LargeMark() {
  std::string mark = "[ZoneTransfer]\r\nZoneId=3\r\nReferrerUrl=";
  while (mark.size() < kMarkBlock + 1) mark += static_cast<char>('a' + mark.size() % 26);
  return mark;
}

// A file as the double holds it.
struct FakeFile {
  bool holds_streams = true;
  bool pending = false;  // marked to vanish when closed
  std::optional<std::string> mark;
};

HANDLE Fake(std::uintptr_t value) {
  return reinterpret_cast<HANDLE>(value);
}
const HANDLE kFrom = Fake(0x10);
const HANDLE kTo = Fake(0x20);
const HANDLE kSourceMark = Fake(0x11);
const HANDLE kTargetMark = Fake(0x21);

// Answers as the system does for a source and a target file: a file system
// without streams refuses any stream, a missing mark is "file not found", a
// file whose deletion is pending opens nothing more. Each failure a case
// asks for happens where the system would give it.
class RecordingStreams final : public MarkStreams {
 public:
  FakeFile source;
  FakeFile target;
  DWORD no_streams_answer = ERROR_PATH_NOT_FOUND;
  std::error_code source_refused;  // opening the source's mark
  std::error_code volume_unknown;  // asking the target's file system
  std::error_code target_refused;  // making the target's mark
  std::error_code read_fails;
  std::error_code write_fails;

  int open_streams = 0;
  int deletion_changes = 0;
  bool target_asked = false;  // anything asked of or done to the target file

  HANDLE OpenMark(HANDLE file, std::error_code& ec) override {
    EXPECT_EQ(file, kFrom) << "only the source's mark is read";
    if (!source.holds_streams) return Refuse(Win32Error(no_streams_answer), ec);
    if (source_refused) return Refuse(source_refused, ec);
    if (!source.mark) return Refuse(Win32Error(ERROR_FILE_NOT_FOUND), ec);
    ++open_streams;
    read_at_ = 0;
    return kSourceMark;
  }

  HANDLE CreateMark(HANDLE file, std::error_code& ec) override {
    EXPECT_EQ(file, kTo) << "only the target's mark is made";
    target_asked = true;
    if (!target.holds_streams) return Refuse(Win32Error(no_streams_answer), ec);
    // STATUS_DELETE_PENDING, as the system gives it.
    if (target.pending) return Refuse(Win32Error(ERROR_ACCESS_DENIED), ec);
    if (target_refused) return Refuse(target_refused, ec);
    target.mark = "";
    ++open_streams;
    return kTargetMark;
  }

  bool HoldsStreams(HANDLE file, std::error_code& ec) override {
    if (file == kTo) {
      target_asked = true;
      if (volume_unknown) {
        ec = volume_unknown;
        return false;
      }
    }
    return Of(file).holds_streams;
  }

  bool DeletionPending(HANDLE file, std::error_code&) override {
    EXPECT_EQ(file, kTo) << "the source's deletion is none of the copy's business";
    target_asked = true;
    return Of(file).pending;
  }

  void SetDeletion(HANDLE file, bool remove, std::error_code&) override {
    EXPECT_EQ(file, kTo);
    ++deletion_changes;
    Of(file).pending = remove;
  }

  std::size_t Read(HANDLE stream, void* buffer, std::size_t count, std::error_code& ec) override {
    EXPECT_EQ(stream, kSourceMark);
    EXPECT_LE(count, kMarkBlock) << "the mark passes in parts of the block's size";
    if (read_fails) {
      ec = read_fails;
      return 0;
    }
    const std::size_t got = std::min(count, source.mark->size() - read_at_);
    source.mark->copy(static_cast<char*>(buffer), got, read_at_);
    read_at_ += got;
    return got;
  }

  void Write(HANDLE stream, const void* data, std::size_t count, std::error_code& ec) override {
    EXPECT_EQ(stream, kTargetMark);
    if (write_fails) {
      ec = write_fails;
      return;
    }
    target.mark->append(static_cast<const char*>(data), count);
  }

  void Close(HANDLE stream) override {
    EXPECT_TRUE(stream == kSourceMark || stream == kTargetMark);
    --open_streams;
  }

 private:
  static HANDLE Refuse(const std::error_code& reason, std::error_code& ec) {
    ec = reason;
    return INVALID_HANDLE_VALUE;
  }
  FakeFile& Of(HANDLE file) {
    EXPECT_TRUE(file == kFrom || file == kTo);
    return file == kFrom ? source : target;
  }

  std::size_t read_at_ = 0;
};

enum class Failure { kNone, kSourceRefused, kVolumeUnknown, kTargetRefused, kRead, kWrite };

struct MarkCase {
  const char* name;
  std::optional<std::string> source_mark = std::nullopt;
  bool source_streams = true;
  bool target_streams = true;
  bool target_pending = true;
  DWORD no_streams_answer = ERROR_PATH_NOT_FOUND;
  Failure failure = Failure::kNone;
  DWORD expected_error = ERROR_SUCCESS;
  std::optional<std::string> expected_mark = std::nullopt;
  bool target_untouched = false;
};

// The rules, through the double: what is carried, what is nothing, and what
// fails the copy with its reason; the target's mark of deletion is as it was
// afterwards, and no stream stays open.
TEST(OriginMarkTest, CarriesTheMarkOrSaysWhyNot) {
  const MarkCase cases[] = {
      {.name = "a pending file gets the mark",
       .source_mark = kInternetMark,
       .expected_mark = kInternetMark},
      {.name = "a file not marked for deletion gets it",
       .source_mark = kInternetMark,
       .target_pending = false,
       .expected_mark = kInternetMark},
      {.name = "an empty mark stays an empty mark", .source_mark = "", .expected_mark = ""},
      {.name = "a mark larger than the block arrives whole",
       .source_mark = LargeMark(),
       .expected_mark = LargeMark()},
      {.name = "a source without a mark", .target_untouched = true},
      // FAT answers a stream below a file as "path not found", like Wine; a
      // file system that refuses the name says "invalid name".
      {.name = "a source on FAT", .source_streams = false, .target_untouched = true},
      {.name = "a source on a file system that refuses the stream's name",
       .source_streams = false,
       .no_streams_answer = ERROR_INVALID_NAME,
       .target_untouched = true},
      {.name = "a target on FAT", .source_mark = kInternetMark, .target_streams = false},
      {.name = "a mark that cannot be read",
       .source_mark = kInternetMark,
       .failure = Failure::kSourceRefused,
       .expected_error = ERROR_ACCESS_DENIED,
       .target_untouched = true},
      {.name = "a target whose file system does not answer",
       .source_mark = kInternetMark,
       .failure = Failure::kVolumeUnknown,
       .expected_error = ERROR_NETNAME_DELETED},
      {.name = "a target that refuses the mark",
       .source_mark = kInternetMark,
       .failure = Failure::kTargetRefused,
       .expected_error = ERROR_ACCESS_DENIED},
      {.name = "a read that fails",
       .source_mark = kInternetMark,
       .failure = Failure::kRead,
       .expected_error = ERROR_READ_FAULT,
       .expected_mark = ""},
      {.name = "a full disk",
       .source_mark = kInternetMark,
       .failure = Failure::kWrite,
       .expected_error = ERROR_DISK_FULL,
       .expected_mark = ""},
  };
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingStreams streams;
    streams.source = {c.source_streams, false, c.source_mark};
    streams.target = {c.target_streams, c.target_pending, std::nullopt};
    streams.no_streams_answer = c.no_streams_answer;
    const std::error_code failure = Win32Error(c.expected_error);
    switch (c.failure) {
      case Failure::kNone:
        break;
      case Failure::kSourceRefused:
        streams.source_refused = failure;
        break;
      case Failure::kVolumeUnknown:
        streams.volume_unknown = failure;
        break;
      case Failure::kTargetRefused:
        streams.target_refused = failure;
        break;
      case Failure::kRead:
        streams.read_fails = failure;
        break;
      case Failure::kWrite:
        streams.write_fails = failure;
        break;
    }

    std::error_code ec;
    CopyOriginMark(kFrom, kTo, streams, ec);
    if (c.expected_error == ERROR_SUCCESS) {
      EXPECT_FALSE(ec) << ec.message();
    } else {
      EXPECT_EQ(ec, failure) << ec.message();
      EXPECT_EQ(&ec.category(), &Win32Category());
    }
    EXPECT_EQ(streams.target.mark, c.expected_mark);
    EXPECT_EQ(streams.target.pending, c.target_pending);
    EXPECT_EQ(streams.open_streams, 0);
    EXPECT_EQ(streams.target_asked, !c.target_untouched);
    if (!c.target_streams || !c.target_pending) {
      EXPECT_EQ(streams.deletion_changes, 0);
    }
  }
}

// The system's calls on real files, the file of the copy made as the copy
// makes it: where the drive holds named streams the new file carries the
// source's mark, byte for byte, and where it holds none (Wine's drives) the
// copy goes on without it; a file without a mark gives the new file none.
class OriginMarkFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs.OpenFolder(dir.path(), ec);
    ASSERT_FALSE(ec) << ec.message();
  }
  void TearDown() override { fs.CloseFolder(folder); }

  // A file's mark through its path ("name:Zone.Identifier"), as a browser
  // writes it and Explorer reads it; nothing where it has none.
  std::optional<std::string> MarkOf(const std::string& name) {
    const HANDLE stream =
        CreateFileW(SystemPath(dir / (name + ":Zone.Identifier")).c_str(), GENERIC_READ,
                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (stream == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string mark(2 * kMarkBlock, '\0');
    DWORD got = 0;
    EXPECT_TRUE(ReadFile(stream, mark.data(), static_cast<DWORD>(mark.size()), &got, nullptr));
    CloseHandle(stream);
    mark.resize(got);
    return mark;
  }
  void Mark(const std::string& name, const std::string& mark) {
    const HANDLE stream = CreateFileW(SystemPath(dir / (name + ":Zone.Identifier")).c_str(),
                                      GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(stream, INVALID_HANDLE_VALUE) << GetLastError();
    DWORD put = 0;
    EXPECT_TRUE(WriteFile(stream, mark.data(), static_cast<DWORD>(mark.size()), &put, nullptr));
    CloseHandle(stream);
  }
  // What the drive of the test folder declares of itself.
  bool DriveHoldsStreams() {
    DWORD flags = 0;
    const std::wstring root = SystemPath(dir.path()).substr(0, 7);  // "\\?\Z:\"
    EXPECT_TRUE(
        GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, &flags, nullptr, 0))
        << GetLastError();
    return (flags & FILE_NAMED_STREAMS) != 0;
  }

  testing::TempFolder dir;
  FileSystem& fs = NativeFileSystem();
  std::error_code ec;
  FolderHandle folder = kNoFolder;
};

TEST_F(OriginMarkFilesTest, TheCopyCarriesTheMarkWhereTheDriveHoldsOne) {
  const bool streams = DriveHoldsStreams();
  const struct {
    const char* name;
    std::optional<std::string> mark;
  } cases[] = {{"kur.exe", kInternetMark}, {"büyük.exe", LargeMark()}, {"yerel.txt", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string copy = std::string("kopya-") + c.name;
    testing::WriteWin32File(dir / c.name, "MZ içerik");
    if (c.mark) Mark(c.name, *c.mark);

    PathInfo info;
    const FileHandle from = fs.OpenReadAt(folder, c.name, info, ec);
    ASSERT_FALSE(ec) << ec.message();
    const FileHandle to = fs.CreatePendingAt(folder, ec);
    ASSERT_FALSE(ec) << ec.message();
    fs.Transfer(from, to, info.size, ec);
    ASSERT_FALSE(ec) << ec.message();
    CopyOriginMark(reinterpret_cast<HANDLE>(from), reinterpret_cast<HANDLE>(to), ec);
    EXPECT_FALSE(ec) << ec.message();
    fs.CommitPendingAt(to, folder, copy, false, ec);
    ASSERT_FALSE(ec) << ec.message();
    fs.Close(from, ec);

    EXPECT_EQ(testing::ReadWin32File(dir / copy), "MZ içerik");
    EXPECT_EQ(MarkOf(copy), streams ? c.mark : std::nullopt);
  }
}

// A failure that is no missing mark and no drive without streams reaches the
// caller with the system's reason: here the source's handle is closed already.
TEST_F(OriginMarkFilesTest, AnyOtherFailureGivesTheSystemsReason) {
  testing::WriteWin32File(dir / "kur.exe", "MZ");
  const FileHandle to = fs.CreatePendingAt(folder, ec);
  ASSERT_FALSE(ec) << ec.message();
  PathInfo info;
  const FileHandle from = fs.OpenReadAt(folder, "kur.exe", info, ec);
  ASSERT_FALSE(ec) << ec.message();
  fs.Close(from, ec);
  CopyOriginMark(reinterpret_cast<HANDLE>(from), reinterpret_cast<HANDLE>(to), ec);
  EXPECT_EQ(ec, Win32Error(ERROR_INVALID_HANDLE)) << ec.message();
  EXPECT_EQ(ec, std::errc::bad_file_descriptor);
  fs.DiscardPending(to);
}

}  // namespace
}  // namespace velunar::platform
