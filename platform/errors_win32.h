// The system's failures on Windows as std::error_code, made in this one
// place: Win32 numbers (GetLastError's) in a category of their own that gives
// the system's message for them and compares equal to the std::errc
// condition of the same meaning, as an errno value does on POSIX
// (ERROR_PATH_NOT_FOUND is std::errc::no_such_file_or_directory). The native
// file calls' NTSTATUS values are turned into their Win32 numbers first. The
// standard library's system category knows no Win32 number here: MinGW's
// takes them for errno values (3, "path not found", would be "no such
// process"), so no Win32 service of ours uses it.
#pragma once

#include <system_error>

namespace velunar::platform {

// The category "win32": the system's message in the user's language, and
// the generic condition of every number that has one.
const std::error_category& Win32Category();

std::error_code Win32Error(unsigned long error);
// The Win32 error of the calling thread.
std::error_code LastWin32Error();
// An NTSTATUS of a native call, as the Win32 number the system gives it.
std::error_code NtStatusError(long status);

}  // namespace velunar::platform
