// Status and progress targets that remember everything the engine did to them.
#pragma once

#include <string>
#include <vector>

#include "portable/targets.h"

namespace velunar::testing {

class RecordingList final : public portable::ListStatusTarget {
 public:
  void Clear() override {
    lines.clear();
    events.push_back("Clear");
  }
  void AddItem(const std::string& line) override { lines.push_back(line); }
  void Refresh() override { events.push_back("Refresh@" + std::to_string(lines.size())); }
  std::int32_t ListCount() const override { return static_cast<std::int32_t>(lines.size()); }
  void SetListIndex(std::int32_t index) override { selected.push_back(index); }

  std::vector<std::string> lines;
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

// A status target of a kind the engine does not report to.
class TextBoxTarget final : public portable::StatusTarget {};

class RecordingProgress final : public portable::ProgressTarget {
 public:
  std::int32_t MaxValue() const override { return max; }
  void SetMaxValue(std::int32_t v) override {
    max = v;
    events.push_back("Max=" + std::to_string(v));
  }
  std::int32_t Value() const override { return value; }
  void SetValue(std::int32_t v) override {
    value = v;
    events.push_back("Value=" + std::to_string(v));
  }
  std::int32_t max = 0;
  std::int32_t value = 0;
  std::vector<std::string> events;
};

}  // namespace velunar::testing
