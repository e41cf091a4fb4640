// WalkFolderTree: the one place where the engine goes through the source tree
// and touches the target tree.
#include <utility>
#include <vector>

#include "engine/copy_engine.h"
#include "engine/skip_scope.h"
#include "engine/status_texts.h"
#include "portable/path.h"

namespace velunar::engine {
namespace {

void ReportMissing(StatusTarget* status, const char* message) {
  if (auto* list = dynamic_cast<ListStatusTarget*>(status)) list->AddItem(message);
}

// A copied file shows in a label as its target path and in a list as a
// selected line; a failed copy shows as a selected line in a list only.
void ReportFile(StatusTarget* status, FileOutcome outcome, const std::string& source,
                const std::string& target) {
  if (outcome == FileOutcome::kSkipped) return;
  if (auto* label = dynamic_cast<LabelStatusTarget*>(status)) {
    if (outcome != FileOutcome::kCopied) return;
    label->SetCaption(target);
    label->Refresh();
  } else if (auto* list = dynamic_cast<ListStatusTarget*>(status)) {
    list->AddItem(outcome == FileOutcome::kCopied ? texts::CopiedLine(source)
                                                  : texts::CopyFailedLine(source));
    list->SetListIndex(list->ListCount() - 1);
  }
}

// The walk goes through the tree one folder at a time, so the file system
// may hold the current folders open for the length of the walk.
class FoldersOpenScope {
 public:
  explicit FoldersOpenScope(platform::FileSystem& fs) : fs_(fs) { fs_.KeepFoldersOpen(true); }
  FoldersOpenScope(const FoldersOpenScope&) = delete;
  FoldersOpenScope& operator=(const FoldersOpenScope&) = delete;
  ~FoldersOpenScope() { fs_.KeepFoldersOpen(false); }

 private:
  platform::FileSystem& fs_;
};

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

std::int32_t CopyEngine::WalkFolderTree(std::int32_t count_only, const std::string& source,
                                        const std::string& target, const RunOptions& options) {
  const bool counting = count_only != 0;
  // A run sets the folder to skip for its count and its copy; a walk of its
  // own finds it here.
  const bool find_skip = !skip_folder_ && !counting;
  SkipScope skip(skip_folder_, find_skip ? FolderToSkip(source, target) : std::string());
  FoldersOpenScope folders_open(fs_);
  return Walk(counting, source, target, options.progress, options.status,
              options.overwrite_existing, options.only_if_newer, true);
}

std::int32_t CopyEngine::Walk(bool count_only, const std::string& source, const std::string& target,
                              ProgressTarget* progress, StatusTarget* status,
                              bool overwrite_existing, bool only_if_newer, bool top) {
  const auto missing = [&](const char* message) {
    ReportMissing(status, message);
    copy_cancelled_ = true;
    return 0;
  };
  // Only the chosen folders may be links; inside the trees a link is never
  // followed, neither to read from nor to write into.
  if (!fs_.FolderExists(source, top)) return missing(texts::kSourceMissing);

  bool target_new = false;  // a folder made just now holds no files
  if (!count_only) {
    if (!fs_.DriveExists(target)) return missing(texts::kTargetDriveMissing);
    if (!fs_.FolderExists(target, top)) {
      std::error_code ec;
      fs_.CreateFolder(target, ec);
      if (ec) throw CopyError(target, ec);
      target_new = true;
    }
  }

  std::error_code ec;
  std::vector<platform::FolderEntry> entries = fs_.ListFolder(source, top, ec);
  if (ec) throw CopyError(source, ec);

  std::int32_t files = 0;
  std::vector<std::string> folders;
  for (platform::FolderEntry& entry : entries) {
    if (entry.kind == platform::EntryKind::kFolder) {
      folders.push_back(std::move(entry.name));
      continue;
    }
    if (!count_only) {
      const std::string source_file = source + entry.name;
      const std::string target_file = target + entry.name;
      const FileOutcome outcome =
          CopyFileStep(source_file, target_file, target_new, overwrite_existing, only_if_newer);
      if (progress) progress->SetValue(progress->Value() + 1);
      ReportFile(status, outcome, source_file, target_file);
      Yield();
    }
    ++files;
  }
  entries.clear();
  entries.shrink_to_fit();

  for (const std::string& name : folders) {
    // The name is joined as it is: on this system a folder's name may end in
    // a blank, which trimming would lose.
    const std::string sub_source = source + name + platform::kPathSeparator;
    if (skip_folder_ && sub_source == *skip_folder_) continue;
    files += Walk(count_only, sub_source, target + name + platform::kPathSeparator, progress,
                  status, overwrite_existing, only_if_newer, false);
  }
  return files;
}

// One probe of the target answers both whether it exists (can be opened for
// reading) and how old it is, so a file that needs no copy costs two probes.
// In a folder made by this walk there is nothing to probe; should a file of
// the same name appear there meanwhile, the copy refuses to replace it.
FileOutcome CopyEngine::CopyFileStep(const std::string& source, const std::string& target,
                                     bool target_folder_new, bool overwrite_existing,
                                     bool only_if_newer) {
  std::error_code ec;
  const platform::PathInfo target_info =
      target_folder_new ? platform::PathInfo{} : fs_.Probe(target, ec);
  const bool exists = !ec && target_info.readable;
  if (exists && !overwrite_existing) return FileOutcome::kSkipped;
  if (exists && only_if_newer && ModifiedTime(source) <= target_info.modified) {
    return FileOutcome::kSkipped;
  }
  if (CopyKnownTarget(source, target, target_info)) return FileOutcome::kCopied;
  copy_failed_ = true;
  return FileOutcome::kFailed;
}

}  // namespace velunar::engine
