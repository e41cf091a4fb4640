// Searching a folder tree for files whose names match a pattern. The finds
// gather in one table for the whole program, over as many searches as are
// made, until TakeFoundFiles hands them over and empties it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "portable/targets.h"

namespace velunar::files {

// Column first, then row: table[kFoundFolder][r] is the folder that holds
// the r-th find, without its trailing separator ("" for a file in the root
// "/", as "C:" on Windows); table[kFoundName][r] is its name.
using FoundTable = std::array<std::vector<std::string>, 2>;
inline constexpr std::size_t kFoundFolder = 0;
inline constexpr std::size_t kFoundName = 1;

// Appends to the table every plain file below `folder` (with or without a
// trailing separator) whose name matches `pattern` in the search language of
// NamePattern::Search: exact, case-sensitive, with ? * # [list] [!list]. A
// folder's files come in listing order, then its sub-folders, each searched
// completely before the next. Names that hold "?" are neither found nor
// searched; hidden and system entries are skipped; a folder that is missing
// or cannot be listed adds nothing. `yield` runs after each find; an event
// handler that runs during it must not take the finds or start a search.
void SearchFiles(std::string_view folder, std::string_view pattern,
                 const portable::YieldHook& yield = {},
                 platform::FileSystem& fs = platform::NativeFileSystem());

// The finds so far, and their number.
const FoundTable& FoundFiles();
std::int32_t FoundCount();

// Hands over every find so far and empties the table.
FoundTable TakeFoundFiles();

}  // namespace velunar::files
