// The Windows form of openat(): an entry opened by its name relative to a
// folder handle, through the system's native file calls, which kernel32
// offers no relative form of. Errors come back as the system's Win32 numbers
// (platform/errors_win32.h), so that they compare with std::errc like any other.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace velunar::platform::nt {

struct Relative {
  HANDLE folder;
  std::wstring_view name;  // one entry of the folder
};

struct OpenRequest {
  ACCESS_MASK access;
  ULONG disposition;     // FILE_OPEN, FILE_CREATE
  ULONG options;         // FILE_DIRECTORY_FILE, FILE_NON_DIRECTORY_FILE, ...
  ULONG attributes = 0;  // of a new file
  ULONG share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
};

// Opens or creates `entry` without ever following a reparse point (a link or
// a junction is opened itself). Returns INVALID_HANDLE_VALUE and sets `ec`
// on failure.
HANDLE Open(const Relative& entry, const OpenRequest& request, std::error_code& ec);

// Whether an entry with these attributes and reparse tag is a link: a
// symbolic link, a junction or another name surrogate. Other reparse points
// (files kept in the cloud, deduplicated files) are files and folders whose
// content a file-system filter supplies.
bool IsLink(DWORD attributes, DWORD reparse_tag);
// Whether an open handle is a link opened as itself.
bool IsLink(HANDLE handle);

// Opens `entry` as Open does, but goes through a reparse point that is no
// link, so that its filter supplies the content; `link` tells whether the
// handle is a link opened as itself. An entry swapped between the two opens
// is refused.
HANDLE OpenEntry(const Relative& entry, const OpenRequest& request, bool& link,
                 std::error_code& ec);

// Gives an open file the name `entry` (in that folder); with `replace` an
// existing file of that name is replaced in the same step.
void Rename(HANDLE file, const Relative& entry, bool replace, std::error_code& ec);

// Marks an open file (opened with DELETE access) to vanish when closed.
void MarkForDeletion(HANDLE file, std::error_code& ec);

}  // namespace velunar::platform::nt
