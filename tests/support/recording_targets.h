// Status and progress targets that remember everything a run told them.
#pragma once

#include <string>
#include <system_error>
#include <vector>

#include "engine/list_status_target.h"
#include "portable/targets.h"

namespace velunar::testing {

// A list as the engine's list kind fills it: its lines, the indices of the
// lines selected as they were added, and the clears and repaints in order.
class RecordingList final : public engine::ListStatusTarget {
 public:
  void Clear() override {
    lines.clear();
    events.push_back("Clear");
  }
  void AddLine(const std::string& line, bool select) override {
    lines.push_back(line);
    if (select) selected.push_back(static_cast<std::int32_t>(lines.size()) - 1);
  }
  void Refresh() override { events.push_back("Refresh@" + std::to_string(lines.size())); }
  void SetLastLineTip(const std::string& tip) override {
    tips.push_back(std::to_string(lines.size() - 1) + ": " + tip);
  }

  std::vector<std::string> lines;
  std::vector<std::string> tips;  // "line index: reason"
  std::vector<std::string> events;
  std::vector<std::int32_t> selected;
};

class RecordingLabel final : public portable::LabelStatusTarget {
 public:
  void SetCaption(const std::string& text) override { captions.push_back(text); }
  void Refresh() override { ++refreshes; }
  std::vector<std::string> captions;
  int refreshes = 0;
};

// A status target of a kind that shows nothing.
class TextBoxTarget final : public portable::StatusTarget {};

// Every event of a run in order, with the reasons of the failures: what
// the next kinds of target will show.
class RecordingEvents final : public portable::StatusTarget {
 public:
  void RunOpened(bool counts_first) override {
    events.push_back(counts_first ? "opened, counting" : "opened");
  }
  void RunStarted() override { events.push_back("started"); }
  void FileCopied(const std::string& source, const std::string& target) override {
    events.push_back("copied " + source + " -> " + target);
  }
  void FileWouldCopy(const std::string& source, std::uint64_t bytes) override {
    events.push_back("would copy " + source + " (" + std::to_string(bytes) + ")");
  }
  void FileFailed(const std::string& source, const std::error_code& reason) override {
    events.push_back("failed " + source);
    reasons.push_back(reason);
  }
  void FolderUnreadable(const std::string& folder, const std::error_code& reason) override {
    events.push_back("unreadable " + folder);
    reasons.push_back(reason);
  }
  void FolderNotMade(const std::string& folder, const std::error_code& reason) override {
    events.push_back("not made " + folder);
    reasons.push_back(reason);
  }
  void PlaceMissing(portable::MissingPlace place) override {
    events.push_back(place == portable::MissingPlace::kSourceFolder ? "source missing"
                                                                    : "target drive missing");
  }
  void RunClosed(portable::RunResult result) override {
    events.push_back("closed " + std::to_string(static_cast<int>(result)));
  }
  void RunStopped(const std::string& path, const std::error_code& reason) override {
    events.push_back("stopped " + path);
    reasons.push_back(reason);
  }
  std::vector<std::string> events;
  std::vector<std::error_code> reasons;
};

// Keeps the count as a bar does, and every call in order.
class RecordingProgress final : public portable::ProgressTarget {
 public:
  void Begin(std::int32_t files) override {
    value = 0;
    max = files;
    events.push_back("Begin=" + std::to_string(files));
  }
  void BeginWithBytes(std::int32_t files, std::uint64_t counted) override {
    total_bytes = counted;
    Begin(files);
  }
  void AdvanceFiles(std::int32_t files) override {
    value += files;
    events.push_back("Files+" + std::to_string(files));
  }
  // The bytes are summed apart from the events, which follow the files.
  void AdvanceBytes(std::uint64_t more) override { bytes += more; }
  std::int32_t max = 0;
  std::int32_t value = 0;
  std::uint64_t bytes = 0;
  std::uint64_t total_bytes = 0;  // as the count gave it
  std::vector<std::string> events;
};

}  // namespace velunar::testing
