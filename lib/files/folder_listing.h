// Counting and listing the entries of one folder by pattern. The patterns
// follow the listing's own rules ("*" and "?", letter case ignored, "*.*"
// every name); hidden and system entries are never counted or listed. A
// folder that is missing or cannot be listed has no entries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace velunar::files {

// The number of plain files that a folder path followed by a name pattern
// names.
std::int32_t CountMatchingFiles(std::string_view path_pattern,
                                platform::FileSystem& fs = platform::NativeFileSystem());

// Replaces `names` by the matching plain files' names in listing order,
// followed by one empty element, and returns the number of names.
std::int32_t ListMatchingFiles(std::string_view path_pattern, std::vector<std::string>& names,
                               platform::FileSystem& fs = platform::NativeFileSystem());

// Replaces `names` by the names of the folder's sub-folders that match the
// name pattern, followed by one empty element, and returns their number.
// Matching files are skipped.
std::int32_t ListSubFolders(std::string_view folder, std::string_view name_pattern,
                            std::vector<std::string>& names,
                            platform::FileSystem& fs = platform::NativeFileSystem());

}  // namespace velunar::files
