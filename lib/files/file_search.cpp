#include "lib/files/file_search.h"

#include <algorithm>

#include "lib/files/name_pattern.h"
#include "portable/path.h"

namespace velunar::files {
namespace {

FoundTable found_files;
std::int32_t found_count = 0;

}  // namespace

void SearchFiles(std::string_view folder, std::string_view pattern,
                 const portable::YieldHook& yield, platform::FileSystem& fs) {
  const NamePattern wanted = NamePattern::Search(pattern);
  constexpr char kSeparator = platform::kPathSeparator;
  // Folders still to search, the next one last. Each ends with a separator;
  // a sub-folder's path is joined as it is, never trimmed, so that names
  // beginning or ending with a blank are searched where they are.
  std::vector<std::string> pending{portable::SetTrailingBackslash(folder, true)};
  bool top = true;
  while (!pending.empty()) {
    const std::string current = std::move(pending.back());
    pending.pop_back();
    std::error_code ec;
    // The chosen folder may be a link; a sub-folder that became one since it
    // was listed is not entered.
    const auto entries = fs.ListFolder(current.empty() ? std::string(".") : current, top, ec);
    top = false;
    if (ec) continue;
    const std::string_view holder =
        std::string_view(current).substr(0, current.empty() ? 0 : current.size() - 1);
    const std::size_t first_sub_folder = pending.size();
    for (const platform::FolderEntry& entry : entries) {
      if (entry.name.find('?') != std::string::npos) continue;
      if (entry.kind == platform::EntryKind::kFolder) {
        pending.push_back(current + entry.name + kSeparator);
      } else if (wanted.Matches(entry.name)) {
        found_files[kFoundFolder].emplace_back(holder);
        found_files[kFoundName].push_back(entry.name);
        if (yield) yield();
        ++found_count;
      }
    }
    std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first_sub_folder), pending.end());
  }
}

const FoundTable& FoundFiles() {
  return found_files;
}

std::int32_t FoundCount() {
  return found_count;
}

FoundTable TakeFoundFiles() {
  FoundTable taken = std::move(found_files);
  found_files = {};
  found_count = 0;
  return taken;
}

}  // namespace velunar::files
