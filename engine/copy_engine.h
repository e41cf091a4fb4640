// The copy engine: mirrors a source folder tree onto a target folder in one
// direction. It copies every file that is missing in the target or older
// there, creates missing folders, and never deletes anything.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/copy_error.h"
#include "platform/file_system.h"
#include "portable/targets.h"

namespace velunar::engine {

// The engine reports through the portable target interfaces.
using portable::LabelStatusTarget;
using portable::ListStatusTarget;
using portable::ProgressTarget;
using portable::StatusTarget;
using portable::YieldHook;

enum class FileOutcome : std::uint8_t { kSkipped, kCopied, kFailed };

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

// How a run that returned ended; its closing line says the same. A failure
// that ends a run does not return but throws CopyError.
enum class RunResult : std::uint8_t {
  kCompleted,            // "Kopyalama İşlemi Tamamlandı.."
  kCompletedWithErrors,  // some files could not be copied
  kCancelled,            // a source folder or the target drive was missing
};

// After a CopyError from RunCopy: the empty line and the stopped line, on a
// list status target.
void ShowRunStopped(StatusTarget* status);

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
  // 16384-byte blocks with a yield after each. The bytes go into a hidden
  // temporary file beside the target that replaces the target only when
  // complete; on failure an existing target stays as it was. A read-only
  // target is not replaced. Returns false on any failure.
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
  // caller adds the stopped lines (ShowRunStopped).
  RunResult RunCopy(std::string_view source, std::string_view target,
                    const RunOptions& options = {});
  std::int32_t CountTreeFiles(std::string_view folder);

  // True once a source folder or the target drive was missing in this run.
  bool CopyCancelled() const { return copy_cancelled_; }
  // True once a file's copy failed in this run.
  bool CopyFailed() const { return copy_failed_; }

 private:
  bool CopyKnownTarget(const std::string& source, const std::string& target,
                       const platform::PathInfo& target_info);
  std::int32_t Walk(bool count_only, const std::string& source, const std::string& target,
                    ProgressTarget* progress, StatusTarget* status, bool overwrite_existing,
                    bool only_if_newer, bool top);
  FileOutcome CopyFileStep(const std::string& source, const std::string& target,
                           bool target_folder_new, bool overwrite_existing, bool only_if_newer);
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
