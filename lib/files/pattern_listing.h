// The folder listing by path pattern that the file routines stand on: a
// folder path followed by a name pattern with the listing's own wildcards
// ("*" and "?", letter case ignored, "*.*" every name). Built on the
// platform's plain folder listing, so it delivers no hidden or system entry,
// never "." or "..", and names in byte order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace velunar::files {

// The path with the system's separator only: where "\" separates (Windows)
// the system takes "/" for it too, so every routine does; elsewhere the path
// as it is.
std::string SystemSeparators(std::string_view path, char separator = platform::kPathSeparator);

struct PatternParts {
  std::string folder;  // up to and including the last separator; "" for the current folder
  std::string name;    // the name pattern after it
};

// Where "\" separates, a drive letter and ":" without a separator after them
// ("V:*.v", "V:name") stand for the current folder of that drive, as the
// system takes them: the folder part is "V:".
PatternParts SplitPattern(std::string_view path_pattern, char separator = platform::kPathSeparator);

// The entries of the pattern's folder whose names match its name pattern;
// with include_folders false only plain files. A name without wildcards names
// the one entry that the file system takes it for (FileSystem::FindEntry:
// exactly on POSIX, letter case ignored on Windows), under its stored name.
// A folder that is missing or cannot be listed, and an empty name pattern,
// deliver nothing.
std::vector<platform::FolderEntry> ListByPattern(platform::FileSystem& fs,
                                                 std::string_view path_pattern,
                                                 bool include_folders);

}  // namespace velunar::files
