/*
 * Wraps the wide-character Win32 calls that the tests need: files, tree removal, attributes,
 * folder listings, links, write times, locating files beside the test program and detecting Wine.
 * Each path goes to the system through SystemPath, and each name comes back as UTF-8 through
 * Utf8FromWide. Failures show as a false or a marker value, or are dropped.
 */
#include "tests/support/win32_files.h"

#include <algorithm>

#include "platform/file_system_win32.h"
#include "platform/wide_text_win32.h"

namespace velunar::testing {

using platform::SystemPath;
using platform::Utf8FromWide;

void WriteWin32File(const std::string& path, const std::string& content) {
  // CREATE_ALWAYS makes the file or empties an existing one; share mode 0 keeps it exclusive while
  // writing.
  const HANDLE file = CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  // An unopenable file is skipped silently, and the result of WriteFile goes unchecked.
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(file);
}

std::string ReadWin32File(const std::string& path) {
  const HANDLE file = CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<yok>";
  // A single read into a 65536-byte buffer, trimmed to the count read; anything beyond that is not
  // returned.
  std::string content(1 << 16, '\0');
  DWORD got = 0;
  ReadFile(file, content.data(), static_cast<DWORD>(content.size()), &got, nullptr);
  CloseHandle(file);
  content.resize(got);
  return content;
}

void RemoveWin32Tree(const std::string& folder) {
  WIN32_FIND_DATAW found{};
  // "*" is appended directly, so the folder must end in a separator: "C:\t\" gives "C:\t\*".
  const HANDLE search = FindFirstFileW((SystemPath(folder) + L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::string path = folder + Utf8FromWide(name);
      // Clearing the attributes first lets read-only files and folders be deleted.
      SetFileAttributesW(SystemPath(path).c_str(), FILE_ATTRIBUTE_NORMAL);
      const bool link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        DeleteFileW(SystemPath(path).c_str());
        continue;
      }
      // A link or junction to a folder is not entered; RemoveDirectoryW then removes the link and
      // leaves its target's contents alone.
      if (!link) RemoveWin32Tree(path + "\\");
      RemoveDirectoryW(SystemPath(path).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  // Runs after the loop has emptied the folder, and also when the search found nothing.
  RemoveDirectoryW(SystemPath(folder).c_str());
}

bool MakeWin32Folder(const std::string& path) {
  return CreateDirectoryW(SystemPath(path).c_str(), nullptr) != 0;
}

bool AddAttributes(const std::string& path, DWORD attributes) {
  const DWORD now = Attributes(path);
  // FILE_ATTRIBUTE_NORMAL is valid only on its own, so it is cleared before other bits are added.
  return now != INVALID_FILE_ATTRIBUTES &&
         SetFileAttributesW(SystemPath(path).c_str(),
                            (now & ~DWORD{FILE_ATTRIBUTE_NORMAL}) | attributes);
}

DWORD Attributes(const std::string& path) {
  return GetFileAttributesW(SystemPath(path).c_str());
}

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  WIN32_FIND_DATAW found{};
  // Handles both forms: "C:\t" and "C:\t\" both give "C:\t\*".
  const std::string pattern = folder + (folder.ends_with('\\') ? "*" : "\\*");
  const HANDLE search = FindFirstFileW(SystemPath(pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = Utf8FromWide(found.cFileName);
    if (name != "." && name != "..") names.insert(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

bool MakeLink(const std::string& link, const std::string& target, bool folder) {
  const DWORD flags = (folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) | 0x2;  // unprivileged create
  CreateSymbolicLinkW(SystemPath(link).c_str(), SystemPath(target).c_str(), flags);
  // Wine answers success and makes nothing.
  const DWORD made = Attributes(link);
  // Success is judged by a reparse point existing at the link's path, not by the call's answer.
  return made != INVALID_FILE_ATTRIBUTES && (made & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool SetWriteTime(const std::string& path, std::uint64_t file_time) {
  // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened too; only the right to write attributes is
  // asked for.
  const HANDLE file = CreateFileW(SystemPath(path).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // The low half comes first: 0x100000002 gives low 2 and high 1. The creation and access times
  // stay unchanged.
  const FILETIME time{static_cast<DWORD>(file_time), static_cast<DWORD>(file_time >> 32)};
  const bool set = SetFileTime(file, nullptr, nullptr, &time) != 0;
  CloseHandle(file);
  return set;
}

std::uint64_t FileTimeNow() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  return (static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

std::string BesideTheTests(const std::string& relative) {
  wchar_t program[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring path(program);
  // Keeps everything up to the last backslash: "C:\b\t.exe" with "x/y.dll" gives "C:\b\x\y.dll".
  path.resize(path.rfind(L'\\') + 1);
  path += platform::WideFromUtf8(relative);
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return Utf8FromWide(path);
}

bool UnderWine() {
  // Only Wine's ntdll.dll exports wine_get_version.
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

}  // namespace velunar::testing
