// The copy engine: mirrors a source folder tree onto a target folder in one
// direction. It copies every file that is missing in the target or older
// there, creates missing folders, and never deletes anything.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/copy_error.h"
#include "platform/file_system.h"
#include "portable/targets.h"

namespace velunar::engine {

// The engine reports through the portable target interfaces: one call per
// event, which each target shows in its own way.
using portable::LabelStatusTarget;
using portable::MissingPlace;
using portable::ProgressTarget;
using portable::RunResult;
using portable::StatusTarget;
using portable::YieldHook;

enum class FileOutcome : std::uint8_t { kSkipped, kCopied, kFailed };

// What became of one file, and for a failed one the reason.
struct FileResult {
  FileOutcome outcome = FileOutcome::kSkipped;
  std::error_code reason;
};

// What a walk or a run reports to and how it treats a file that the target
// already has. The program passes true for both flags.
struct RunOptions {
  ProgressTarget* progress = nullptr;
  StatusTarget* status = nullptr;
  // false: an existing target file is never replaced.
  bool overwrite_existing = true;
  // true: an existing target file is replaced only when the source file was
  // modified later.
  bool only_if_newer = true;
};

class CopyEngine {
 public:
  explicit CopyEngine(platform::FileSystem& fs = platform::NativeFileSystem(),
                      YieldHook yield = {});

  // --- Path and file primitives (file_primitives.cpp) ---

  // Whether the file can be opened for reading and, with non_empty, holds
  // at least one byte. Never fails.
  bool FileExists(const std::string& path, bool non_empty) const;
  // 1 if the first file was modified later, 2 if the second was, 0 if both
  // in the same whole second. Throws CopyError when a time cannot be read.
  int CompareFileTimes(const std::string& first, const std::string& second) const;
  // Copies every byte: the remainder of the length modulo 32768 first, then
  // 16384-byte blocks with a yield after each. The bytes go into a new file
  // beside the target (without a name where the file system allows) that
  // takes the target's place only when complete; on failure an existing
  // target stays as it was. A read-only target is not replaced. The folders
  // of the two paths are followed if they are links, the files themselves
  // never are. Returns false on any failure.
  bool CopyFileBlocks(const std::string& source, const std::string& target);

  // --- Folder tree walk (folder_walk.cpp) ---

  // count_only != 0 counts the files of the source tree; 0 mirrors it. Both
  // folder paths end with a separator. Returns the number of files gone
  // through. Throws CopyError for a failure that ends the walk.
  std::int32_t WalkFolderTree(std::int32_t count_only, const std::string& source,
                              const std::string& target, const RunOptions& options = {});

  // --- Copy run (copy_run.cpp) ---

  // One whole mirroring, framed by the run's status lines. Throws CopyError
  // for a failure that ends the run; the lines shown so far stay, and the
  // caller tells the status target (RunStopped).
  RunResult RunCopy(std::string_view source, std::string_view target,
                    const RunOptions& options = {});
  std::int32_t CountTreeFiles(std::string_view folder);

  // True once a source folder or the target drive was missing in this run.
  bool CopyCancelled() const { return copy_cancelled_; }
  // True once a file's copy failed or a sub-folder could not be read in
  // this run.
  bool CopyFailed() const { return copy_failed_; }

 private:
  // One folder of the walk on each side: held open, and named by the path
  // that the status lines show (ending with a separator).
  struct WalkFolder {
    platform::FolderHandle handle;
    const std::string& path;
    bool made_now;  // a folder made just now by this walk holds no files yet
  };
  struct WalkRules {
    bool count_only;
    const RunOptions& options;
  };

  std::int32_t WalkListed(const WalkRules& rules, const WalkFolder& source,
                          const WalkFolder* target, std::vector<platform::FolderEntry> entries);
  std::int32_t WalkSubFolder(const WalkRules& rules, const WalkFolder& source_parent,
                             const WalkFolder* target_parent, const std::string& name);
  std::int32_t ReportMissing(StatusTarget* status, MissingPlace place);
  void ReportUnreadable(const WalkRules& rules, const std::string& folder,
                        const std::error_code& reason);
  // Opens a target folder, making it when it is not there; a folder that
  // another run made meanwhile is used. Throws CopyError when neither works.
  platform::FolderHandle OpenTargetFolder(platform::FolderHandle parent, const std::string& name,
                                          const std::string& path, bool parent_made_now,
                                          bool& made_now);
  FileResult CopyFileStep(const WalkFolder& source, const WalkFolder& target,
                          const std::string& name, const RunOptions& options);
  // Copies one file into the target folder; `progress`, when given, hears
  // every block that arrived.
  FileResult CopyInto(platform::FolderHandle source_folder, const std::string& source_name,
                      platform::FolderHandle target_folder, const std::string& target_name,
                      const platform::PathInfo& target_info, const RunOptions& options);
  std::int64_t ModifiedTime(const std::string& path) const;
  // The source-side path of a target folder that lies inside the source
  // tree, which the walk must not enter; empty when there is none.
  std::string FolderToSkip(const std::string& source, const std::string& target) const;
  void Yield() const {
    if (yield_) yield_();
  }

  platform::FileSystem& fs_;
  YieldHook yield_;
  bool copy_cancelled_ = false;
  bool copy_failed_ = false;
  std::optional<std::string> skip_folder_;  // set for the length of a run or walk
};

}  // namespace velunar::engine
