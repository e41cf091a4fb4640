// WalkFolderTree: the one place where the engine goes through the source tree
// and touches the target tree. Every folder below the two chosen ones is
// reached through its parent, held open, and every file through its folder,
// so a folder or file that another program swaps for a link meanwhile is
// never followed, nothing is written outside the target, and the depth of a
// tree is not limited by the length of its paths.
#include <utility>
#include <vector>

#include "engine/copy_engine.h"
#include "engine/held_folder.h"
#include "engine/skip_scope.h"
#include "platform/errors.h"
#include "portable/path.h"

namespace velunar::engine {
namespace {

// A copied file and a failed one are events; a file that needed no copy is
// none.
void ReportFile(StatusTarget* status, const FileResult& result, const std::string& source,
                const std::string& target) {
  if (!status) return;
  if (result.outcome == FileOutcome::kCopied) status->FileCopied(source, target);
  if (result.outcome == FileOutcome::kFailed) status->FileFailed(source, result.reason);
}

// The folder is not there (any more) as a folder: removed, or replaced by a
// file or a link.
bool IsGone(const std::error_code& ec) {
  return ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
}

}  // namespace

std::string CopyEngine::FolderToSkip(const std::string& source, const std::string& target) const {
  if (target.empty()) return {};
  const std::string real_source = fs_.CanonicalPath(source);
  const std::string real_target = fs_.CanonicalPath(target);
  std::string prefix = real_source;
  if (prefix.empty() || prefix.back() != platform::kPathSeparator)
    prefix += platform::kPathSeparator;
  if (!portable::IsInside(real_target, prefix)) return {};
  return portable::SetTrailingBackslash(source, true) + real_target.substr(prefix.size()) +
         platform::kPathSeparator;
}

std::int32_t CopyEngine::ReportMissing(StatusTarget* status, MissingPlace place) {
  if (status) status->PlaceMissing(place);
  copy_cancelled_ = true;
  return 0;
}

void CopyEngine::ReportUnreadable(const WalkRules& rules, const std::string& folder,
                                  const std::error_code& reason) {
  if (rules.count_only) return;
  copy_failed_ = true;
  if (rules.options.status) rules.options.status->FolderUnreadable(folder, reason);
}

std::int32_t CopyEngine::WalkFolderTree(std::int32_t count_only, const std::string& source,
                                        const std::string& target, const RunOptions& options) {
  const WalkRules rules{count_only != 0, options};
  StatusTarget* status = options.status;
  // A run sets the folder to skip for its count and its copy; a walk of its
  // own finds it here.
  const bool find_skip = !skip_folder_ && !rules.count_only;
  SkipScope skip(skip_folder_, find_skip ? FolderToSkip(source, target) : std::string());

  // Only the two chosen folders may be links: they are followed once, here.
  // A folder that is not there is missing; one that the system cannot open
  // (no access, a path too long) ends the run with the real reason.
  std::error_code ec;
  const HeldFolder source_folder(fs_, fs_.OpenFolder(source, ec));
  if (IsGone(ec)) return ReportMissing(status, MissingPlace::kSourceFolder);
  if (ec) throw CopyError(source, ec);

  HeldFolder target_folder(fs_);
  bool target_made = false;
  if (!rules.count_only) {
    if (!fs_.DriveExists(target)) return ReportMissing(status, MissingPlace::kTargetDrive);
    target_folder = HeldFolder(
        fs_, OpenTargetFolder(platform::kNoFolder, std::string(), target, false, target_made));
  }
  // The chosen source folder that cannot be listed ends the run too.
  std::vector<platform::FolderEntry> entries = fs_.ListFolderAt(source_folder.get(), ec);
  if (ec) throw CopyError(source, ec);
  const WalkFolder source_walk{source_folder.get(), source, false};
  const WalkFolder target_walk{target_folder.get(), target, target_made};
  return WalkListed(rules, source_walk, rules.count_only ? nullptr : &target_walk,
                    std::move(entries));
}

platform::FolderHandle CopyEngine::OpenTargetFolder(platform::FolderHandle parent,
                                                    const std::string& name,
                                                    const std::string& path, bool parent_made_now,
                                                    bool& made_now) {
  const bool top = parent == platform::kNoFolder;
  const auto open = [&](std::error_code& ec) {
    return top ? fs_.OpenFolder(path, ec) : fs_.OpenFolderAt(parent, name, ec);
  };
  std::error_code ec;
  made_now = false;
  // In a folder made just now there is nothing to open yet.
  if (!parent_made_now) {
    const platform::FolderHandle folder = open(ec);
    if (!ec) {
      fs_.RemoveStaleTemporaries(folder);
      return folder;
    }
    if (!IsGone(ec)) throw CopyError(path, ec);
    ec.clear();
  }
  if (top) {
    fs_.CreateFolder(path, ec);
  } else {
    fs_.CreateFolderAt(parent, name, ec);
  }
  made_now = !ec;
  const bool made_meanwhile = ec == std::errc::file_exists;
  if (ec && !made_meanwhile) throw CopyError(path, ec);
  std::error_code open_ec;
  const platform::FolderHandle folder = open(open_ec);
  if (!open_ec) return folder;
  // Something that is not a folder holds the name: the folder cannot be made.
  throw CopyError(path, made_meanwhile && open_ec == std::errc::not_a_directory ? ec : open_ec);
}

std::int32_t CopyEngine::WalkSubFolder(const WalkRules& rules, const WalkFolder& source_parent,
                                       const WalkFolder* target_parent, const std::string& name) {
  // The name is joined as it is: on this system a folder's name may end in
  // a blank, which trimming would lose.
  const std::string source = source_parent.path + name + platform::kPathSeparator;
  std::error_code ec;
  const HeldFolder source_folder(fs_, fs_.OpenFolderAt(source_parent.handle, name, ec));
  if (IsGone(ec)) return ReportMissing(rules.options.status, MissingPlace::kSourceFolder);
  // A folder below the chosen one that cannot be read gets its line, and
  // the walk goes on with the next one.
  std::vector<platform::FolderEntry> entries;
  if (!ec) entries = fs_.ListFolderAt(source_folder.get(), ec);
  if (ec) {
    ReportUnreadable(rules, source, ec);
    return 0;
  }
  const WalkFolder source_walk{source_folder.get(), source, false};
  if (rules.count_only) return WalkListed(rules, source_walk, nullptr, std::move(entries));

  const std::string target = target_parent->path + name + platform::kPathSeparator;
  bool target_made = false;
  const HeldFolder target_folder(fs_, OpenTargetFolder(target_parent->handle, name, target,
                                                       target_parent->made_now, target_made));
  const WalkFolder target_walk{target_folder.get(), target, target_made};
  return WalkListed(rules, source_walk, &target_walk, std::move(entries));
}

std::int32_t CopyEngine::WalkListed(const WalkRules& rules, const WalkFolder& source,
                                    const WalkFolder* target,
                                    std::vector<platform::FolderEntry> entries) {
  std::int32_t files = 0;
  std::vector<std::string> folders;
  for (platform::FolderEntry& entry : entries) {
    if (entry.kind == platform::EntryKind::kFolder) {
      folders.push_back(std::move(entry.name));
      continue;
    }
    if (!rules.count_only) {
      const FileResult result = CopyFileStep(source, *target, entry.name, rules.options);
      if (rules.options.progress) rules.options.progress->AdvanceFiles(1);
      ReportFile(rules.options.status, result, source.path + entry.name, target->path + entry.name);
      Yield();
    }
    ++files;
  }
  entries.clear();
  entries.shrink_to_fit();

  for (const std::string& name : folders) {
    if (skip_folder_ && source.path + name + platform::kPathSeparator == *skip_folder_) continue;
    files += WalkSubFolder(rules, source, target, name);
  }
  return files;
}

// One probe of the target answers both whether it exists (can be opened for
// reading) and how old it is, so a file that needs no copy costs two probes.
// In a folder made by this walk there is nothing to probe; a file of the
// same name that appears there meanwhile is judged when the copy is placed.
FileResult CopyEngine::CopyFileStep(const WalkFolder& source, const WalkFolder& target,
                                    const std::string& name, const RunOptions& options) {
  std::error_code ec;
  const platform::PathInfo target_info =
      target.made_now ? platform::PathInfo{} : fs_.ProbeAt(target.handle, name, ec);
  const bool exists = !ec && target_info.readable;
  if (exists && !options.overwrite_existing) return {};
  FileResult result;
  if (exists && options.only_if_newer) {
    // A source file that vanished or is no longer a file cannot be copied.
    const platform::PathInfo source_info = fs_.ProbeAt(source.handle, name, ec);
    if (!ec && !source_info.is_file) ec = platform::Error::kNotAFile;
    if (ec) {
      result = {FileOutcome::kFailed, ec};
    } else if (source_info.modified <= target_info.modified) {
      return {};
    }
  }
  if (result.outcome != FileOutcome::kFailed)
    result = CopyInto(source.handle, name, target.handle, name, target_info, options);
  if (result.outcome == FileOutcome::kFailed) copy_failed_ = true;
  return result;
}

}  // namespace velunar::engine
