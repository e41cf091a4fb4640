/*
 * Splits a path pattern into its folder and name pattern, takes either the folder's whole listing
 * (when the name has wildcards) or the one entry the name stands for, and drops entries by kind
 * and by a Listing-language NamePattern. SplitPattern and SystemSeparators are also used alone by
 * the other listing and search routines.
 */
#include "lib/files/pattern_listing.h"

#include <algorithm>

#include "lib/files/name_pattern.h"

namespace velunar::files {
namespace {

// Only ASCII letters count as drive letters.
bool IsDriveLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string SystemSeparators(std::string_view path, char separator) {
  std::string text(path);
  // "a/b\c" becomes "a\b\c" on Windows; with "/" as separator a backslash stays a plain character.
  if (separator == '\\') std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}

PatternParts SplitPattern(std::string_view path_pattern, char separator) {
  const std::size_t cut = path_pattern.find_last_of(separator);
  if (cut == std::string_view::npos) {
    // Only a path with no separator at all is checked for a drive: "V:*.v" splits into "V:" and
    // "*.v".
    if (separator == '\\' && path_pattern.size() >= 2 && IsDriveLetter(path_pattern[0]) &&
        path_pattern[1] == ':') {
      return {std::string(path_pattern.substr(0, 2)), std::string(path_pattern.substr(2))};
    }
    return {"", std::string(path_pattern)};
  }
  return {std::string(path_pattern.substr(0, cut + 1)), std::string(path_pattern.substr(cut + 1))};
}

std::vector<platform::FolderEntry> ListByPattern(platform::FileSystem& fs,
                                                 std::string_view path_pattern,
                                                 bool include_folders) {
  const PatternParts parts = SplitPattern(SystemSeparators(path_pattern));
  // A path ending in a separator, such as "/tmp/", has an empty name and lists nothing.
  if (parts.name.empty()) return {};
  const NamePattern pattern = NamePattern::Listing(parts.name);
  std::error_code ec;
  std::vector<platform::FolderEntry> entries;
  if (pattern.HasWildcards()) {
    entries = fs.ListFolder(parts.folder.empty() ? std::string(".") : parts.folder, true, ec);
  } else {
    platform::FolderEntry entry;
    if (fs.FindEntry(parts.folder, parts.name, entry, ec)) entries.push_back(std::move(entry));
  }
  // An error from either the listing or the lookup delivers nothing.
  if (ec) return {};
  const auto unwanted = [&](const platform::FolderEntry& entry) {
    if (!include_folders && entry.kind != platform::EntryKind::kFile) return true;
    // A name without wildcards is not matched again, as the file system already chose the entry.
    return pattern.HasWildcards() && !pattern.Matches(entry.name);
  };
  entries.erase(std::remove_if(entries.begin(), entries.end(), unwanted), entries.end());
  return entries;
}

}  // namespace velunar::files
