// RunCopy and CountTreeFiles: one whole mirroring, framed by its events.
#include "engine/copy_engine.h"
#include "engine/skip_scope.h"
#include "portable/path.h"

namespace velunar::engine {

std::int32_t CopyEngine::CountTreeFiles(std::string_view folder) {
  return WalkFolderTree(1, portable::SetTrailingBackslash(folder, true), std::string(),
                        RunOptions{.only_if_newer = false});
}

std::int32_t CopyEngine::CountTreeFiles(std::string_view folder, std::uint64_t& bytes) {
  // Points the walk at the caller's total for this call only; Reset clears the pointer on any
  // exit, a thrown CopyError included, so a later walk never adds sizes to a variable that no
  // longer exists.
  count_bytes_ = &bytes;
  struct Reset {
    std::uint64_t*& slot;
    ~Reset() { slot = nullptr; }
  } reset{count_bytes_};
  return CountTreeFiles(folder);
}

RunResult CopyEngine::RunCopy(std::string_view source, std::string_view target,
                              const RunOptions& options) {
  StatusTarget* status = options.status;
  const std::string source_folder = portable::SetTrailingBackslash(source, true);
  const std::string target_folder = portable::SetTrailingBackslash(target, true);
  // A target inside the source is neither counted nor entered.
  const SkipScope skip(skip_folder_, FolderToSkip(target_folder));

  // Without a progress target there is nothing to count for.
  if (status) status->RunOpened(options.progress != nullptr);
  if (options.progress) {
    std::uint64_t bytes = 0;
    const std::int32_t files =
        options.count_bytes ? CountTreeFiles(source, bytes) : CountTreeFiles(source);
    // Without count_bytes the bar is told 0 bytes.
    options.progress->BeginWithBytes(files, bytes);
  }
  if (status) status->RunStarted();
  // Cleared after the count, whose walk may already have set copy_cancelled_ for a missing source;
  // only the mirroring's own findings decide the result.
  copy_cancelled_ = false;
  copy_failed_ = false;

  // The file count returned here is not needed; a CopyError thrown here skips RunClosed.
  WalkFolderTree(0, source_folder, target_folder, options);

  // Cancellation outranks failure: a run with both flags set gives kCancelled.
  const RunResult result = copy_cancelled_ ? RunResult::kCancelled
                           : copy_failed_  ? RunResult::kCompletedWithErrors
                                           : RunResult::kCompleted;
  if (status) status->RunClosed(result);
  return result;
}

}  // namespace velunar::engine
