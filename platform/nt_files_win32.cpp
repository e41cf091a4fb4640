/*
 * Opens folder entries by name relative to a folder handle through NtCreateFile. Create builds the
 * counted name and the object attributes for every open. Open adds the option that opens a reparse
 * point itself. OpenEntry opens that way, reads the reparse tag, and for a reparse point that is
 * no link opens again through the filter, keeping the second handle only when volume and file
 * index match the first. Rename and MarkForDeletion act on a handle that is already open.
 */
#include "platform/nt_files_win32.h"

#include <winternl.h>

#include <cstring>
#include <vector>

#include "platform/errors_win32.h"

namespace velunar::platform::nt {
namespace {

// Open adds this to every request, so a link or junction is opened itself rather than followed.
constexpr ULONG kNoReparse = 0x00200000;  // FILE_OPEN_REPARSE_POINT

// Success and informational statuses are non-negative; warnings and errors are negative as signed
// values.
bool Succeeded(NTSTATUS status) {
  return status >= 0;
}

// The counted string points into `text` without copying, so `text` must outlive its use. Length is
// in bytes, so 5 characters give 10.
UNICODE_STRING Counted(std::wstring_view text) {
  UNICODE_STRING counted{};
  counted.Buffer = const_cast<PWSTR>(text.data());
  counted.Length = static_cast<USHORT>(text.size() * sizeof(wchar_t));
  counted.MaximumLength = counted.Length;
  return counted;
}

// One NtCreateFile relative to the folder; `options` are added to the
// request's.
HANDLE Create(const Relative& entry, const OpenRequest& request, ULONG options,
              std::error_code& ec) {
  // A name longer than a counted string can hold is no name of a folder.
  if (entry.name.size() > 32767) {
    // 32767 wide characters take 65534 bytes, the largest even byte count that the USHORT Length
    // holds.
    ec = std::make_error_code(std::errc::filename_too_long);
    return INVALID_HANDLE_VALUE;
  }
  UNICODE_STRING name = Counted(entry.name);
  OBJECT_ATTRIBUTES attributes{};
  // OBJ_CASE_INSENSITIVE makes the lookup ignore case; the folder given as root makes the name
  // relative to it.
  InitializeObjectAttributes(&attributes, &name, OBJ_CASE_INSENSITIVE, entry.folder, nullptr);
  IO_STATUS_BLOCK io{};
  HANDLE handle = INVALID_HANDLE_VALUE;
  // FILE_SYNCHRONOUS_IO_NONALERT needs SYNCHRONIZE access, so both are added to every request.
  const NTSTATUS status =
      NtCreateFile(&handle, request.access | SYNCHRONIZE, &attributes, &io, nullptr,
                   request.attributes, request.share, request.disposition,
                   request.options | options | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
  if (!Succeeded(status)) {
    ec = NtStatusError(status);
    return INVALID_HANDLE_VALUE;
  }
  return handle;
}

// A failed query of either handle counts as a different file.
bool SameFile(HANDLE first, HANDLE second) {
  BY_HANDLE_FILE_INFORMATION a{};
  BY_HANDLE_FILE_INFORMATION b{};
  return GetFileInformationByHandle(first, &a) && GetFileInformationByHandle(second, &b) &&
         a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

}  // namespace

HANDLE Open(const Relative& entry, const OpenRequest& request, std::error_code& ec) {
  return Create(entry, request, kNoReparse, ec);
}

bool IsLink(DWORD attributes, DWORD reparse_tag) {
  return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
         IsReparseTagNameSurrogate(reparse_tag) != 0;
}

bool IsLink(HANDLE handle) {
  FILE_ATTRIBUTE_TAG_INFO tag{};
  return GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag) &&
         IsLink(tag.FileAttributes, tag.ReparseTag);
}

HANDLE OpenEntry(const Relative& entry, const OpenRequest& request, bool& link,
                 std::error_code& ec) {
  link = false;
  const HANDLE handle = Open(entry, request, ec);
  if (ec) return handle;
  FILE_ATTRIBUTE_TAG_INFO tag{};
  // When the tag cannot be read, or the entry is no reparse point, the first handle is returned
  // and `link` stays false.
  if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag) ||
      (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return handle;
  }
  link = IsLink(tag.FileAttributes, tag.ReparseTag);
  if (link) return handle;
  // Opened again through the filter; it must still be the same file, not
  // one that took the name meanwhile.
  const HANDLE through = Create(entry, request, 0, ec);
  // `same` stays false when the second open failed.
  const bool same = !ec && SameFile(handle, through);
  // The first handle is closed on every path from here.
  CloseHandle(handle);
  if (same) return through;
  // After a failed second open, `ec` already holds its reason and `through` is invalid. Only a
  // mismatch closes it and sets ERROR_FILE_INVALID.
  if (!ec) {
    CloseHandle(through);
    ec = Win32Error(ERROR_FILE_INVALID);
  }
  return INVALID_HANDLE_VALUE;
}

void Rename(HANDLE file, const Relative& entry, bool replace, std::error_code& ec) {
  const std::size_t bytes = entry.name.size() * sizeof(wchar_t);
  // FileName ends the structure, so the name's bytes follow the header; it is not NUL-terminated,
  // and its length is given in bytes.
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFORMATION) + bytes);
  auto* rename = reinterpret_cast<FILE_RENAME_INFORMATION*>(buffer.data());
  rename->ReplaceIfExists = replace ? TRUE : FALSE;
  rename->RootDirectory = entry.folder;
  rename->FileNameLength = static_cast<ULONG>(bytes);
  std::memcpy(rename->FileName, entry.name.data(), bytes);
  IO_STATUS_BLOCK io{};
  const NTSTATUS status = NtSetInformationFile(file, &io, rename, static_cast<ULONG>(buffer.size()),
                                               FileRenameInformation);
  if (!Succeeded(status)) ec = NtStatusError(status);
}

void MarkForDeletion(HANDLE file, std::error_code& ec) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  if (!SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition)) {
    ec = LastWin32Error();
  }
}

}  // namespace velunar::platform::nt
