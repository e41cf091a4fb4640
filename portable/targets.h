// What a long-running routine (the copy run, the file search) reports to: a
// status target and a progress target that each hear one call per event of a
// run and decide themselves how to show it, and a yield hook that lets the
// window's pending events run during a run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <system_error>

namespace velunar::portable {

// How a run that returned ended; its closing line says the same. A failure
// that ends a run does not return but reaches the run's caller.
enum class RunResult : std::uint8_t {
  kCompleted,            // "Kopyalama İşlemi Tamamlandı.."
  kCompletedWithErrors,  // some files could not be copied or folders read
  kCancelled,            // a source folder or the target drive was missing
};

// Which of the chosen places was not there.
enum class MissingPlace : std::uint8_t { kSourceFolder, kTargetDrive };

// The events of a run, in the order in which they happen. Every event does
// nothing unless a kind of target shows it: a list shows lines, a label the
// last copied file, any other kind nothing. Every event that reports a
// failure carries the system's reason (or one of the program's own, in the
// category of platform/errors.h).
class StatusTarget {
 public:
  virtual ~StatusTarget() = default;

  // A run begins; `counts_first`: it counts the source's files before it
  // copies, which takes a moment in which nothing else is shown.
  virtual void RunOpened(bool /*counts_first*/) {}
  // The copy pass begins.
  virtual void RunStarted() {}
  // A file arrived in the target (`source` and `target` are joined paths).
  virtual void FileCopied(const std::string& /*source*/, const std::string& /*target*/) {}
  // A dry run: the file of `bytes` bytes would be copied; nothing was
  // written.
  virtual void FileWouldCopy(const std::string& /*source*/, std::uint64_t /*bytes*/) {}
  // A file could not be copied; the target stays as it was.
  virtual void FileFailed(const std::string& /*source*/, const std::error_code& /*reason*/) {}
  // A folder below the chosen source could not be read (its path ends with
  // a separator); nothing below it is tried.
  virtual void FolderUnreadable(const std::string& /*folder*/, const std::error_code& /*reason*/) {}
  // The target folder for a source folder (its path ends with a separator)
  // could not be made: the target refuses the name, something else stands
  // in its place, or it would merge with a folder of another spelling.
  // Nothing below it is tried.
  virtual void FolderNotMade(const std::string& /*folder*/, const std::error_code& /*reason*/) {}
  // The source folder or the target drive was not there.
  virtual void PlaceMissing(MissingPlace /*place*/) {}
  // The run returned with this result.
  virtual void RunClosed(RunResult /*result*/) {}
  // A failure ended the run at `path`.
  virtual void RunStopped(const std::string& /*path*/, const std::error_code& /*reason*/) {}
};

// A label shows the target path of the last copied file.
class LabelStatusTarget : public StatusTarget {
 public:
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void Refresh() = 0;

  void FileCopied(const std::string& /*source*/, const std::string& target) override {
    SetCaption(target);
    Refresh();
  }
};

// What a run tells the progress bar: the number of files once it has counted
// them, then the files passed (copied or not, one at a time, or all that a
// folder held when none of them could be tried) and the bytes that arrived
// in the target. The bar keeps its own count.
class ProgressTarget {
 public:
  virtual ~ProgressTarget() = default;
  // The count is known: the bar starts again at 0 of `files`.
  virtual void Begin(std::int32_t files) = 0;
  // The count is known with the sizes of the files it saw: `bytes` in all.
  // A bar that shows the files only takes their number.
  virtual void BeginWithBytes(std::int32_t files, std::uint64_t /*bytes*/) { Begin(files); }
  // `files` more were passed.
  virtual void AdvanceFiles(std::int32_t files) = 0;
  // `bytes` more of the file under way arrived in the target.
  virtual void AdvanceBytes(std::uint64_t /*bytes*/) {}
};

// Lets pending window events run, then returns. Empty means: nothing to do.
using YieldHook = std::function<void()>;

}  // namespace velunar::portable
