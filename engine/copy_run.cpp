// RunCopy and CountTreeFiles: one whole mirroring, framed by its status lines.
#include "engine/copy_engine.h"
#include "engine/skip_scope.h"
#include "engine/status_texts.h"
#include "portable/path.h"

namespace velunar::engine {

std::int32_t CopyEngine::CountTreeFiles(std::string_view folder) {
  return WalkFolderTree(1, portable::SetTrailingBackslash(folder, true), std::string(), nullptr,
                        nullptr, true, false);
}

void CopyEngine::RunCopy(std::string_view source, std::string_view target, ProgressTarget* progress,
                         StatusTarget* status, bool overwrite_existing, bool only_if_newer) {
  auto* list = dynamic_cast<ListStatusTarget*>(status);
  const std::string source_folder = portable::SetTrailingBackslash(source, true);
  const std::string target_folder = portable::SetTrailingBackslash(target, true);
  // A target inside the source is neither counted nor entered.
  SkipScope skip(skip_folder_, FolderToSkip(source_folder, target_folder));

  if (list) list->Clear();
  if (progress) {
    if (list) {
      list->AddItem(texts::kPreparing);
      list->Refresh();  // the count does not yield, so show the line first
    }
    const std::int32_t count = CountTreeFiles(source);
    progress->SetValue(0);  // before the maximum, which may not fall below the value
    progress->SetMaxValue(count);
  }
  if (list) {
    list->AddItem(texts::kStarted);
    list->AddItem("");
  }
  copy_cancelled_ = false;
  copy_failed_ = false;

  WalkFolderTree(0, source_folder, target_folder, progress, status, overwrite_existing,
                 only_if_newer);

  if (list) {
    list->AddItem("");
    list->AddItem(copy_cancelled_ ? texts::kCancelled
                  : copy_failed_  ? texts::kCompletedWithErrors
                                  : texts::kCompleted);
  }
}

}  // namespace velunar::engine
