/*
 * Defines the "win32" error category. Its message asks the system for a number's text and trims
 * the line break at its end. Its default_error_condition finds the number in kMeanings, so a code
 * from Win32Error compares equal to std::errc values. LastWin32Error reads the calling thread's
 * error. NtStatusError first turns an NTSTATUS into a Win32 number with RtlNtStatusToDosError.
 */
#include "platform/errors_win32.h"

#include <windows.h>
#include <winternl.h>

#include <string>

#include "platform/wide_text_win32.h"

namespace velunar::platform {
namespace {

// One row of the table below: a Win32 number and the portable condition it stands for.
struct Meaning {
  DWORD error;
  std::errc condition;
};

// Each Win32 number that a file, folder, library or process call gives for a
// failure that POSIX also knows, with the errno condition of the same
// meaning. A number missing here compares equal to no generic condition:
// among them ERROR_INVALID_NAME, a name that the file system cannot hold (one
// over 255 characters on NTFS, one with a "?"), which is neither a missing
// file nor the refusal of a file that is no regular one.
constexpr Meaning kMeanings[] = {
    {ERROR_FILE_NOT_FOUND, std::errc::no_such_file_or_directory},
    {ERROR_PATH_NOT_FOUND, std::errc::no_such_file_or_directory},
    {ERROR_BAD_NETPATH, std::errc::no_such_file_or_directory},
    {ERROR_BAD_NET_NAME, std::errc::no_such_file_or_directory},
    {ERROR_INVALID_DRIVE, std::errc::no_such_device},
    {ERROR_BAD_UNIT, std::errc::no_such_device},
    {ERROR_DEV_NOT_EXIST, std::errc::no_such_device},
    {ERROR_DEVICE_REMOVED, std::errc::no_such_device},
    {ERROR_NETNAME_DELETED, std::errc::not_connected},
    {ERROR_UNEXP_NET_ERR, std::errc::not_connected},
    {ERROR_NETWORK_UNREACHABLE, std::errc::not_connected},
    {ERROR_ACCESS_DENIED, std::errc::permission_denied},
    {ERROR_INVALID_ACCESS, std::errc::permission_denied},
    {ERROR_WRITE_PROTECT, std::errc::read_only_file_system},
    {ERROR_SHARING_VIOLATION, std::errc::device_or_resource_busy},
    {ERROR_LOCK_VIOLATION, std::errc::no_lock_available},
    {ERROR_BUSY, std::errc::device_or_resource_busy},
    {ERROR_FILE_EXISTS, std::errc::file_exists},
    {ERROR_ALREADY_EXISTS, std::errc::file_exists},
    {ERROR_DIRECTORY, std::errc::not_a_directory},
    {ERROR_DIR_NOT_EMPTY, std::errc::directory_not_empty},
    {ERROR_FILENAME_EXCED_RANGE, std::errc::filename_too_long},
    {ERROR_BUFFER_OVERFLOW, std::errc::filename_too_long},
    {ERROR_INVALID_PARAMETER, std::errc::invalid_argument},
    {ERROR_INVALID_HANDLE, std::errc::bad_file_descriptor},
    {ERROR_NOT_SAME_DEVICE, std::errc::cross_device_link},
    {ERROR_DISK_FULL, std::errc::no_space_on_device},
    {ERROR_HANDLE_DISK_FULL, std::errc::no_space_on_device},
    {ERROR_FILE_TOO_LARGE, std::errc::file_too_large},
    {ERROR_TOO_MANY_OPEN_FILES, std::errc::too_many_files_open},
    {ERROR_NOT_ENOUGH_MEMORY, std::errc::not_enough_memory},
    {ERROR_OUTOFMEMORY, std::errc::not_enough_memory},
    {ERROR_READ_FAULT, std::errc::io_error},
    {ERROR_WRITE_FAULT, std::errc::io_error},
    {ERROR_CRC, std::errc::io_error},
    {ERROR_SEEK, std::errc::io_error},
    {ERROR_IO_DEVICE, std::errc::io_error},
    {ERROR_NOT_READY, std::errc::resource_unavailable_try_again},
    {ERROR_NOT_SUPPORTED, std::errc::not_supported},
    {ERROR_INVALID_FUNCTION, std::errc::function_not_supported},
    {ERROR_CALL_NOT_IMPLEMENTED, std::errc::function_not_supported},
    {ERROR_OPERATION_ABORTED, std::errc::operation_canceled},
    {ERROR_TIMEOUT, std::errc::timed_out},
    {ERROR_BROKEN_PIPE, std::errc::broken_pipe},
    {ERROR_NO_DATA, std::errc::broken_pipe},
};

class Category final : public std::error_category {
 public:
  const char* name() const noexcept override { return "win32"; }

  std::string message(int value) const override {
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address in
    // `text`, which is why its address is passed and why LocalFree releases it.
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(value), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // When FormatMessageW fails, `text` stays null and `length` is 0, so the message is empty and
    // the fallback below is used.
    std::wstring message(text != nullptr ? text : L"", length);
    LocalFree(text);
    // The system's texts end with a line break, which would otherwise end up in every logged or
    // shown message.
    while (!message.empty() &&
           (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ')) {
      message.pop_back();
    }
    // The value is printed unsigned, the way GetLastError returns it.
    if (message.empty()) return "Windows error " + std::to_string(static_cast<DWORD>(value));
    return Utf8FromWide(message);
  }

  // The table is scanned in order and the first row that matches wins. For example, 3
  // (ERROR_PATH_NOT_FOUND) gives no_such_file_or_directory, so that code ==
  // std::errc::no_such_file_or_directory is true.
  std::error_condition default_error_condition(int value) const noexcept override {
    for (const Meaning& meaning : kMeanings) {
      if (meaning.error == static_cast<DWORD>(value)) return meaning.condition;
    }
    // A number not in the table stays in this category, so it equals only a win32 code of the same
    // number.
    return {value, *this};
  }
};

}  // namespace

// One shared instance, because error codes of this category are told apart by the category's
// address.
const std::error_category& Win32Category() {
  static const Category category;
  return category;
}

std::error_code Win32Error(unsigned long error) {
  return {static_cast<int>(error), Win32Category()};
}

std::error_code LastWin32Error() {
  return Win32Error(GetLastError());
}

std::error_code NtStatusError(long status) {
  return Win32Error(RtlNtStatusToDosError(static_cast<NTSTATUS>(status)));
}

}  // namespace velunar::platform
