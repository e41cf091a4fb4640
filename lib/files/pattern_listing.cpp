#include "lib/files/pattern_listing.h"

#include <algorithm>

#include "lib/files/name_pattern.h"

namespace velunar::files {

PatternParts SplitPattern(std::string_view path_pattern, char separator) {
  const std::size_t cut = path_pattern.find_last_of(separator);
  if (cut == std::string_view::npos) return {"", std::string(path_pattern)};
  return {std::string(path_pattern.substr(0, cut + 1)), std::string(path_pattern.substr(cut + 1))};
}

std::vector<platform::FolderEntry> ListByPattern(platform::FileSystem& fs,
                                                 std::string_view path_pattern,
                                                 bool include_folders) {
  const PatternParts parts = SplitPattern(path_pattern);
  if (parts.name.empty()) return {};
  std::error_code ec;
  std::vector<platform::FolderEntry> entries =
      fs.ListFolder(parts.folder.empty() ? std::string(".") : parts.folder, true, ec);
  if (ec) return {};
  const NamePattern pattern = NamePattern::Listing(parts.name);
  const auto unwanted = [&](const platform::FolderEntry& entry) {
    if (!include_folders && entry.kind != platform::EntryKind::kFile) return true;
    return pattern.HasWildcards() ? !pattern.Matches(entry.name) : entry.name != parts.name;
  };
  entries.erase(std::remove_if(entries.begin(), entries.end(), unwanted), entries.end());
  return entries;
}

}  // namespace velunar::files
