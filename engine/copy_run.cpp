// RunCopy and CountTreeFiles: one whole mirroring, framed by its status lines.
#include "engine/copy_engine.h"
#include "engine/skip_scope.h"
#include "engine/status_texts.h"
#include "portable/path.h"

namespace velunar::engine {

void ShowRunStopped(StatusTarget* status) {
  if (auto* list = dynamic_cast<ListStatusTarget*>(status)) {
    list->AddItem("");
    list->AddItem(texts::kStoppedByError);
  }
}

std::int32_t CopyEngine::CountTreeFiles(std::string_view folder) {
  return WalkFolderTree(1, portable::SetTrailingBackslash(folder, true), std::string(),
                        RunOptions{.only_if_newer = false});
}

RunResult CopyEngine::RunCopy(std::string_view source, std::string_view target,
                              const RunOptions& options) {
  auto* list = dynamic_cast<ListStatusTarget*>(options.status);
  const std::string source_folder = portable::SetTrailingBackslash(source, true);
  const std::string target_folder = portable::SetTrailingBackslash(target, true);
  // A target inside the source is neither counted nor entered.
  SkipScope skip(skip_folder_, FolderToSkip(source_folder, target_folder));

  if (list) list->Clear();
  if (options.progress) {
    if (list) {
      list->AddItem(texts::kPreparing);
      list->Refresh();  // the count does not yield, so show the line first
    }
    const std::int32_t count = CountTreeFiles(source);
    options.progress->SetValue(0);  // before the maximum, which may not fall below the value
    options.progress->SetMaxValue(count);
  }
  if (list) {
    list->AddItem(texts::kStarted);
    list->AddItem("");
  }
  copy_cancelled_ = false;
  copy_failed_ = false;

  WalkFolderTree(0, source_folder, target_folder, options);

  const RunResult result = copy_cancelled_ ? RunResult::kCancelled
                           : copy_failed_  ? RunResult::kCompletedWithErrors
                                           : RunResult::kCompleted;
  if (list) {
    list->AddItem("");
    list->AddItem(result == RunResult::kCancelled             ? texts::kCancelled
                  : result == RunResult::kCompletedWithErrors ? texts::kCompletedWithErrors
                                                              : texts::kCompleted);
  }
  return result;
}

}  // namespace velunar::engine
