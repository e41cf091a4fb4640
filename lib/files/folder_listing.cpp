/*
 * Counts and lists the entries of one folder by handing the path pattern to ListByPattern and, for
 * the lists, copying the names of the wanted kind into the caller's vector.
 */
#include "lib/files/folder_listing.h"

#include "lib/files/pattern_listing.h"
#include "portable/path.h"

namespace velunar::files {
namespace {

// Stores the names of the wanted entries, then the closing empty element.
std::int32_t StoreNames(const std::vector<platform::FolderEntry>& entries,
                        platform::EntryKind wanted, std::vector<std::string>& names) {
  // The vector is emptied first, so earlier content never survives, even when nothing matches.
  names.clear();
  for (const platform::FolderEntry& entry : entries) {
    if (entry.kind == wanted) names.push_back(entry.name);
  }
  // The empty element is not counted: two matches leave three elements and return 2.
  names.emplace_back();
  return static_cast<std::int32_t>(names.size() - 1);
}

}  // namespace

std::int32_t CountMatchingFiles(std::string_view path_pattern, platform::FileSystem& fs) {
  // With include_folders false only plain files come back, so the size is the count.
  return static_cast<std::int32_t>(ListByPattern(fs, path_pattern, false).size());
}

std::int32_t ListMatchingFiles(std::string_view path_pattern, std::vector<std::string>& names,
                               platform::FileSystem& fs) {
  return StoreNames(ListByPattern(fs, path_pattern, false), platform::EntryKind::kFile, names);
}

std::int32_t ListSubFolders(std::string_view folder, std::string_view name_pattern,
                            std::vector<std::string>& names, platform::FileSystem& fs) {
  // The folder gets its separator before the pattern is appended, so "docs" and "docs/" both give
  // "docs/" followed by the pattern.
  const std::string path_pattern =
      portable::SetTrailingBackslash(SystemSeparators(folder), true) + std::string(name_pattern);
  // Folders are let through the listing here; StoreNames then drops the matching files.
  return StoreNames(ListByPattern(fs, path_pattern, true), platform::EntryKind::kFolder, names);
}

}  // namespace velunar::files
