// The path forms of the pending-file operations, built on the folder-handle
// forms so that every platform implements the commit once.
#include "platform/file_system.h"

namespace velunar::platform {
namespace {

struct PathParts {
  std::string folder;  // "." for a bare name
  std::string name;
};

PathParts SplitPath(const std::string& path) {
#ifdef _WIN32
  const std::size_t cut = path.find_last_of("\\/");
#else
  const std::size_t cut = path.find_last_of(kPathSeparator);
#endif
  if (cut == std::string::npos) return {".", path};
  return {path.substr(0, cut + 1), path.substr(cut + 1)};
}

}  // namespace

FileHandle FileSystem::CreatePending(const std::string& target, bool replace, std::error_code& ec) {
  const PathParts parts = SplitPath(target);
  const FolderHandle folder = OpenFolder(parts.folder, ec);
  if (ec) return kNoFile;
  // A file that replaces another takes over its permission bits (never a
  // set-user-ID, set-group-ID or sticky bit).
  std::error_code probe_ec;
  const PathInfo old = replace ? ProbeAt(folder, parts.name, probe_ec) : PathInfo{};
  const std::uint32_t permissions = !probe_ec && old.is_file && old.permissions != 0
                                        ? old.permissions & 0777
                                        : kNewFilePermissions;
  const FileHandle file = CreatePendingAt(folder, permissions, ec);
  CloseFolder(folder);
  return file;
}

void FileSystem::CommitPending(FileHandle file, const std::string& target, bool replace,
                               std::error_code& ec) {
  const PathParts parts = SplitPath(target);
  const FolderHandle folder = OpenFolder(parts.folder, ec);
  if (!ec) {
    CommitPendingAt(file, folder, parts.name, replace, ec);
    CloseFolder(folder);
  }
  if (ec) DiscardPending(file);
}

bool FileSystem::FindEntry(const std::string& folder, const std::string& name, FolderEntry& entry,
                           std::error_code& ec) {
  for (FolderEntry& listed : ListFolder(folder.empty() ? "." : folder, true, ec)) {
    if (listed.name != name) continue;
    entry = std::move(listed);
    return true;
  }
  return false;
}

}  // namespace velunar::platform
