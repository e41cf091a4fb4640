// The system's failures on Windows compare equal to the std::errc condition
// of the same meaning, as errno values do on POSIX, so that a caller's check
// for a missing file or a refusal holds on both systems.
#include "platform/errors_win32.h"

#include <windows.h>
#include <winternl.h>

#include <ntstatus.h>

#include <gtest/gtest.h>

#include <string>
#include <system_error>

#include "platform/file_system.h"
#include "tests/support/temp_folder.h"

namespace velunar::platform {
namespace {

constexpr std::errc kConditions[] = {
    std::errc::no_such_file_or_directory,
    std::errc::permission_denied,
    std::errc::file_exists,
    std::errc::not_a_directory,
    std::errc::directory_not_empty,
    std::errc::filename_too_long,
    std::errc::invalid_argument,
    std::errc::no_space_on_device,
    std::errc::not_enough_memory,
    std::errc::io_error,
    std::errc::device_or_resource_busy,
    std::errc::no_such_device,
};

// Equal to its own condition and to no other one of the table.
void ExpectMeans(const std::error_code& code, std::errc meaning) {
  for (const std::errc condition : kConditions) {
    EXPECT_EQ(code == condition, condition == meaning)
        << code.value() << " against " << std::make_error_condition(condition).message();
  }
}

TEST(Win32ErrorsTest, Win32NumbersMeanTheirConditions) {
  struct {
    DWORD error;
    std::errc meaning;
  } const cases[] = {
      {ERROR_FILE_NOT_FOUND, std::errc::no_such_file_or_directory},
      {ERROR_PATH_NOT_FOUND, std::errc::no_such_file_or_directory},
      {ERROR_BAD_NETPATH, std::errc::no_such_file_or_directory},
      {ERROR_ACCESS_DENIED, std::errc::permission_denied},
      {ERROR_FILE_EXISTS, std::errc::file_exists},
      {ERROR_ALREADY_EXISTS, std::errc::file_exists},
      {ERROR_DIRECTORY, std::errc::not_a_directory},
      {ERROR_DIR_NOT_EMPTY, std::errc::directory_not_empty},
      {ERROR_FILENAME_EXCED_RANGE, std::errc::filename_too_long},
      {ERROR_DISK_FULL, std::errc::no_space_on_device},
      {ERROR_HANDLE_DISK_FULL, std::errc::no_space_on_device},
      {ERROR_NOT_ENOUGH_MEMORY, std::errc::not_enough_memory},
      {ERROR_WRITE_FAULT, std::errc::io_error},
      {ERROR_SHARING_VIOLATION, std::errc::device_or_resource_busy},
      {ERROR_INVALID_DRIVE, std::errc::no_such_device},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const std::error_code code = Win32Error(c.error);
    EXPECT_EQ(code.category(), Win32Category());
    EXPECT_EQ(code.value(), static_cast<int>(c.error));
    ExpectMeans(code, c.meaning);
  }
}

// The native calls' status values reach the same conditions through the
// Win32 numbers that the system gives them.
TEST(Win32ErrorsTest, NativeStatusValuesMeanTheirConditions) {
  struct {
    NTSTATUS status;
    DWORD error;
    std::errc meaning;
  } const cases[] = {
      {STATUS_OBJECT_NAME_NOT_FOUND, ERROR_FILE_NOT_FOUND, std::errc::no_such_file_or_directory},
      {STATUS_OBJECT_PATH_NOT_FOUND, ERROR_PATH_NOT_FOUND, std::errc::no_such_file_or_directory},
      {STATUS_OBJECT_NAME_COLLISION, ERROR_ALREADY_EXISTS, std::errc::file_exists},
      {STATUS_ACCESS_DENIED, ERROR_ACCESS_DENIED, std::errc::permission_denied},
      {STATUS_NOT_A_DIRECTORY, ERROR_DIRECTORY, std::errc::not_a_directory},
      {STATUS_DIRECTORY_NOT_EMPTY, ERROR_DIR_NOT_EMPTY, std::errc::directory_not_empty},
      {STATUS_NAME_TOO_LONG, ERROR_FILENAME_EXCED_RANGE, std::errc::filename_too_long},
      {STATUS_DISK_FULL, ERROR_DISK_FULL, std::errc::no_space_on_device},
      {STATUS_SHARING_VIOLATION, ERROR_SHARING_VIOLATION, std::errc::device_or_resource_busy},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const std::error_code code = NtStatusError(c.status);
    EXPECT_EQ(code, Win32Error(c.error));
    ExpectMeans(code, c.meaning);
  }
}

// A file that is no library, and a name that the file system cannot hold,
// which is neither missing nor refused as no regular file.
TEST(Win32ErrorsTest, ANumberWithoutAConditionStaysItsOwn) {
  for (const std::error_code code :
       {Win32Error(ERROR_BAD_EXE_FORMAT), Win32Error(ERROR_INVALID_NAME),
        NtStatusError(STATUS_OBJECT_NAME_INVALID)}) {
    for (const std::errc condition : kConditions) EXPECT_NE(code, condition) << code;
    EXPECT_EQ(code.default_error_condition(), std::error_condition(code.value(), Win32Category()));
  }
  EXPECT_EQ(NtStatusError(STATUS_OBJECT_NAME_INVALID), Win32Error(ERROR_INVALID_NAME));
  EXPECT_FALSE(Win32Error(ERROR_SUCCESS));
}

// The system's own sentence, without its line break; never the text of the
// errno value that has the same number (3 is "no such process" there).
TEST(Win32ErrorsTest, MessagesAreTheSystems) {
  const std::string message = Win32Error(ERROR_PATH_NOT_FOUND).message();
  EXPECT_FALSE(message.empty());
  EXPECT_NE(message.back(), '\n');
  EXPECT_NE(message, std::generic_category().message(3));
  EXPECT_EQ(Win32Error(0x20001234).message(), "Windows error 536875572");
}

// The services hand on the system's failures in this category, and a
// caller's check against the condition holds.
TEST(Win32ErrorsTest, TheFileSystemReportsInTheCategory) {
  const testing::TempFolder temp;
  FileSystem& fs = NativeFileSystem();
  std::error_code ec;
  EXPECT_EQ(fs.OpenFolder(temp / "yok\\alt\\", ec), kNoFolder);
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
  EXPECT_EQ(ec.category(), Win32Category());
  ec.clear();
  std::uint64_t length = 0;
  EXPECT_EQ(fs.OpenRead(temp / "yok\\a.txt", length, ec), kNoFile);
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory) << ec.message();
}

}  // namespace
}  // namespace velunar::platform
