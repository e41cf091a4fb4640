/*
 * Turns each status event of a run into one or two host list lines built from status_texts.h. File
 * and folder lines are added selected so the list follows the walk; the run's own lines leave the
 * selection alone. Failure lines also hand the error's message to SetLastLineTip, which a host may
 * ignore.
 */
#include "engine/list_status_target.h"

#include "engine/status_texts.h"

namespace velunar::engine {

// The count that follows does not yield, so the line is shown first.
void ListStatusTarget::RunOpened(bool counts_first) {
  Clear();
  // Without a count first, the list is only emptied; the start line comes with RunStarted.
  if (!counts_first) return;
  AddLine(texts::kPreparing, false);
  Refresh();
}

void ListStatusTarget::RunStarted() {
  AddLine(texts::kStarted, false);
  // A blank line follows the start line.
  AddLine("", false);
}

void ListStatusTarget::FileCopied(const std::string& source, const std::string& /*target*/) {
  AddLine(texts::CopiedLine(source), true);
}

void ListStatusTarget::FileWouldCopy(const std::string& source, std::uint64_t /*bytes*/) {
  AddLine(texts::WouldCopyLine(source), true);
}

// The reason is the system's message in the user's language, or one of the
// program's own (platform/errors.h).
void ListStatusTarget::FileFailed(const std::string& source, const std::error_code& reason) {
  AddLine(texts::CopyFailedLine(source), true);
  SetLastLineTip(reason.message());
}

void ListStatusTarget::FolderUnreadable(const std::string& folder, const std::error_code& reason) {
  AddLine(texts::UnreadableFolderLine(folder), true);
  SetLastLineTip(reason.message());
}

void ListStatusTarget::FolderNotMade(const std::string& folder, const std::error_code& reason) {
  AddLine(texts::FolderNotMadeLine(folder), true);
  SetLastLineTip(reason.message());
}

void ListStatusTarget::PlaceMissing(portable::MissingPlace place) {
  AddLine(place == portable::MissingPlace::kSourceFolder ? texts::kSourceMissing
                                                         : texts::kTargetDriveMissing,
          false);
}

void ListStatusTarget::RunClosed(portable::RunResult result) {
  AddLine("", false);
  // Any result other than cancelled or completed with errors reads as completed.
  AddLine(result == portable::RunResult::kCancelled             ? texts::kCancelled
          : result == portable::RunResult::kCompletedWithErrors ? texts::kCompletedWithErrors
                                                                : texts::kCompleted,
          false);
}

// The path and reason are not shown; only the stop line is written, after a blank one.
void ListStatusTarget::RunStopped(const std::string& /*path*/, const std::error_code& /*reason*/) {
  AddLine("", false);
  AddLine(texts::kStoppedByError, false);
}

}  // namespace velunar::engine
