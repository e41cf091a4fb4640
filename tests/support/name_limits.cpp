/*
 * Under Wine an over-long name counts as missing, so a missing-file error is its refusal there.
 * Elsewhere the refusal is filename_too_long, and on Windows ERROR_INVALID_NAME as well.
 */
#include "tests/support/name_limits.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/errors_win32.h"
#include "tests/support/win32_files.h"
#endif

namespace velunar::testing {

bool TooLongNamesAreMissing() {
#ifdef _WIN32
  return UnderWine();
#else
  return false;
#endif
}

bool IsTooLongNameRefusal(const std::error_code& ec) {
  if (TooLongNamesAreMissing()) return ec == std::errc::no_such_file_or_directory;
#ifdef _WIN32
  return ec == platform::Win32Error(ERROR_INVALID_NAME) || ec == std::errc::filename_too_long;
#else
  return ec == std::errc::filename_too_long;
#endif
}

}  // namespace velunar::testing
