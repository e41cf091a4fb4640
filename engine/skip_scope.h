// Holds the folder that the walk must not enter (the target, where it lies
// inside the source tree) for the length of one call.
#pragma once

#include <optional>
#include <utility>

#include "platform/file_system.h"

namespace velunar::engine {

// Sets the walk's skip folder and gives the one before back when the call
// ends.
class SkipScope {
 public:
  SkipScope(std::optional<platform::FileId>& slot, std::optional<platform::FileId> value)
      : slot_(slot), before_(std::exchange(slot, value)) {}
  SkipScope(const SkipScope&) = delete;
  SkipScope& operator=(const SkipScope&) = delete;
  ~SkipScope() { slot_ = before_; }

 private:
  std::optional<platform::FileId>& slot_;
  std::optional<platform::FileId> before_;
};

}  // namespace velunar::engine
