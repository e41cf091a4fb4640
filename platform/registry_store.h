// The registry file's store: reading the whole file, and changing it under a
// lock so that the file on disk is always either the old or the new complete
// file. FileRegistry (settings/registry_file.h) keeps the registry's rules
// over it. Abstract so that tests can keep the file in memory; the real one
// is NativeRegistryStore() (registry_store_posix.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/registry.h"

namespace velunar::platform {

class RegistryStore {
 public:
  virtual ~RegistryStore() = default;

  enum class ReadResult : std::uint8_t { kRead, kMissing, kFailed };
  // The file's whole text; kMissing when there is no file (an empty registry).
  virtual ReadResult Read(std::string& text) = 0;

  // What a change decides after seeing the file's current text.
  struct Decision {
    RegStatus status = ERROR_SUCCESS;
    bool set_aside = false;           // move the current (unreadable) file aside first
    std::optional<std::string> text;  // the new text to write; none leaves the file as it is
  };
  // Locks the file against other writers, reads it again (`exists` is false
  // for a missing file), lets `decide` choose, and carries the choice out:
  // moves the file aside under a time-stamped ".corrupt" name when asked,
  // then replaces it by the new text in one step. Returns decide's status,
  // ERROR_ACCESS_DENIED when the change would move or replace a read-only
  // file, or ERROR_REGISTRY_IO_FAILED when the file cannot be read, moved or
  // written (the file then stays as it was).
  virtual RegStatus Modify(
      const std::function<Decision(const std::string& text, bool exists)>& decide) = 0;
};

// Where the registry file lives: $VELUNAR_REGISTRY when set, else
// $XDG_CONFIG_HOME/velunar/registry.reg, else ~/.config/velunar/registry.reg.
// Empty when none of them can be found.
std::string RegistryFilePath();

// The registry file at RegistryFilePath(), read afresh on every call.
RegistryStore& NativeRegistryStore();

}  // namespace velunar::platform
