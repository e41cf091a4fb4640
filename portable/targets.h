// What a long-running routine (the copy run, the file search) reports to: a status target that
// shows lines, a progress target that counts files, and a yield hook that lets the window's pending
// events run during a run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace velunar::portable {

// A status target is told apart by its kind: a list gets every report line,
// a label shows the last copied file, any other kind gets nothing.
class StatusTarget {
 public:
  virtual ~StatusTarget() = default;
};

class ListStatusTarget : public StatusTarget {
 public:
  virtual void Clear() = 0;
  virtual void AddItem(const std::string& line) = 0;
  virtual void Refresh() = 0;
  virtual std::int32_t ListCount() const = 0;
  // Selects a line and scrolls it into view.
  virtual void SetListIndex(std::int32_t index) = 0;
};

class LabelStatusTarget : public StatusTarget {
 public:
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void Refresh() = 0;
};

// The engine advances the target by reading Value, adding 1 and assigning the
// sum; it keeps no count of its own and does no clamping.
class ProgressTarget {
 public:
  virtual ~ProgressTarget() = default;
  virtual std::int32_t MaxValue() const = 0;
  virtual void SetMaxValue(std::int32_t value) = 0;
  virtual std::int32_t Value() const = 0;
  virtual void SetValue(std::int32_t value) = 0;
};

// Lets pending window events run, then returns. Empty means: nothing to do.
using YieldHook = std::function<void()>;

}  // namespace velunar::portable
