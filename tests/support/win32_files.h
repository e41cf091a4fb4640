// Files and folders made the way a Windows user has them, for the tests of
// the Windows file system and of the copy on it: with attributes, times and
// names that the system's own calls set.
#pragma once

#include <windows.h>

#include <cstdint>
#include <set>
#include <string>

namespace velunar::testing {

void WriteWin32File(const std::string& path, const std::string& content);
// The file's content, or "<yok>" when it cannot be read.
std::string ReadWin32File(const std::string& path);
bool MakeWin32Folder(const std::string& path);
// Removes a folder (its path ends with "\\") and all it holds through the
// long path form, which the standard library's removal does not use; links
// and junctions go as themselves.
void RemoveWin32Tree(const std::string& folder);
bool AddAttributes(const std::string& path, DWORD attributes);
DWORD Attributes(const std::string& path);
// Every name in a folder (its path may end with "\" or not), hidden or not.
std::set<std::string> Names(const std::string& folder);
// A symbolic link made as a user without special rights makes one; false
// where the system makes none.
bool MakeLink(const std::string& link, const std::string& target, bool folder);
// Sets the last write time, in 100 ns steps since 1601 (UTC).
bool SetWriteTime(const std::string& path, std::uint64_t file_time);
std::uint64_t FileTimeNow();
// A path relative to the folder of the running test program ("/" or "\\"
// between its parts): where the build puts the DLLs and programs that a test
// starts, since the build's own paths are those of the build machine.
std::string BesideTheTests(const std::string& relative);
// Whether the tests run under Wine, which lacks some of the system's features.
bool UnderWine();

}  // namespace velunar::testing
