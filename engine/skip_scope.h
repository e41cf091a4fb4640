// Holds the folder that the walk must not enter for the length of the
// outermost call that set it.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace velunar::engine {

// Restores the walk's skip folder when the outermost call ends.
class SkipScope {
 public:
  SkipScope(std::optional<std::string>& slot, std::string value) : slot_(slot), owner_(!slot) {
    if (owner_) slot_ = std::move(value);
  }
  SkipScope(const SkipScope&) = delete;
  SkipScope& operator=(const SkipScope&) = delete;
  ~SkipScope() {
    if (owner_) slot_.reset();
  }

 private:
  std::optional<std::string>& slot_;
  bool owner_;
};

}  // namespace velunar::engine
