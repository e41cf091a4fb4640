// The list kind of status target: it shows a run as the lines that the
// window's status list and velunar-sync's standard output hold, word for
// word, one or two lines per event. A host list only keeps lines: it clears
// them, adds one at the end (selected or not) and repaints; a host that can
// also takes the reason of a failed line as that line's tooltip.
#pragma once

#include <string>

#include "portable/targets.h"

namespace velunar::engine {

class ListStatusTarget : public portable::StatusTarget {
 public:
  // Removes every line.
  virtual void Clear() = 0;
  // Puts the line at the end; `select` selects it and scrolls it into view,
  // as a file's line is. The run's own lines leave the selection where it is.
  virtual void AddLine(const std::string& line, bool select) = 0;
  // Shows what was added at once.
  virtual void Refresh() = 0;
  // The line just added is a failure's (a file not copied, a folder not
  // read or not made) and `tip` its reason: a host that shows tooltips shows
  // it over the line. Others keep the line alone.
  virtual void SetLastLineTip(const std::string& /*tip*/) {}

  void RunOpened(bool counts_first) override;
  void RunStarted() override;
  void FileCopied(const std::string& source, const std::string& target) override;
  void FileWouldCopy(const std::string& source, std::uint64_t bytes) override;
  void FileFailed(const std::string& source, const std::error_code& reason) override;
  void FolderUnreadable(const std::string& folder, const std::error_code& reason) override;
  void FolderNotMade(const std::string& folder, const std::error_code& reason) override;
  void PlaceMissing(portable::MissingPlace place) override;
  void RunClosed(portable::RunResult result) override;
  void RunStopped(const std::string& path, const std::error_code& reason) override;
};

}  // namespace velunar::engine
