#include "lib/files/file_search.h"

#include "lib/files/name_pattern.h"
#include "lib/files/pattern_listing.h"
#include "portable/path.h"

namespace velunar::files {
namespace {

FoundTable found_files;
std::int32_t found_count = 0;

// A folder being searched: held open while its sub-folders are searched, so
// each of them is opened from it by name, however long the joined path is.
struct SearchedFolder {
  platform::FolderHandle handle;
  std::string path;  // as the finds name it, ending with the separator
  std::vector<std::string> sub_folders;
  std::size_t next = 0;
};

// Lets go of every folder still held, also when a yield throws.
class HeldFolders {
 public:
  explicit HeldFolders(platform::FileSystem& fs) : fs_(fs) {}
  HeldFolders(const HeldFolders&) = delete;
  HeldFolders& operator=(const HeldFolders&) = delete;
  ~HeldFolders() {
    while (!stack.empty()) Pop();
  }
  void Pop() {
    fs_.CloseFolder(stack.back().handle);
    stack.pop_back();
  }
  std::vector<SearchedFolder> stack;

 private:
  platform::FileSystem& fs_;
};

}  // namespace

void SearchFiles(std::string_view folder, std::string_view pattern,
                 const portable::YieldHook& yield, platform::FileSystem& fs) {
  const NamePattern wanted = NamePattern::Search(pattern);
  HeldFolders held(fs);
  // Lists an opened folder, takes its finds and keeps it for its sub-folders.
  const auto search = [&](platform::FolderHandle handle, std::string path) {
    std::error_code ec;
    const auto entries = fs.ListFolderAt(handle, ec);
    if (ec) {
      fs.CloseFolder(handle);
      return;
    }
    held.stack.push_back({handle, std::move(path), {}});
    SearchedFolder& open = held.stack.back();
    const std::string holder = open.path.substr(0, open.path.empty() ? 0 : open.path.size() - 1);
    for (const platform::FolderEntry& entry : entries) {
      if (entry.name.find('?') != std::string::npos) continue;
      if (entry.kind == platform::EntryKind::kFolder) {
        open.sub_folders.push_back(entry.name);
      } else if (wanted.Matches(entry.name)) {
        found_files[kFoundFolder].push_back(holder);
        found_files[kFoundName].push_back(entry.name);
        if (yield) yield();
        ++found_count;
      }
    }
  };
  // The chosen folder may be a link; below it a sub-folder is opened from
  // its parent by name, and one that became a link since it was listed is
  // not entered. Paths are joined as they are, never trimmed, so that names
  // beginning or ending with a blank are searched where they are.
  const std::string top = portable::SetTrailingBackslash(SystemSeparators(folder), true);
  std::error_code ec;
  const platform::FolderHandle top_handle = fs.OpenFolder(top.empty() ? "." : top, ec);
  if (ec) return;
  search(top_handle, top);
  while (!held.stack.empty()) {
    SearchedFolder& open = held.stack.back();
    if (open.next == open.sub_folders.size()) {
      held.Pop();
      continue;
    }
    const std::string& name = open.sub_folders[open.next++];
    const platform::FolderHandle handle = fs.OpenFolderAt(open.handle, name, ec);
    if (ec) {
      ec.clear();
      continue;
    }
    search(handle, open.path + name + platform::kPathSeparator);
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
