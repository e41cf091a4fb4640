// The registry file's store: reading the whole file, and changing it under a
// lock so that the file on disk is always either the old or the new complete
// file. FileRegistry (settings/registry_file.h) keeps the registry's rules
// over it. Abstract so that tests can keep the file in memory; the real one
// is NativeRegistryStore() (registry_store_posix.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/registry.h"

namespace velunar::platform {

class RegistryStore {
 public:
  virtual ~RegistryStore() = default;

  // kRead: the file's whole text. kMissing: there is no file (an empty
  // registry). kDamaged: something that is not a registry file stands there
  // (not a regular file, or larger than kMaxRegistryFileBytes); reads give
  // their defaults as for a file that does not parse. kFailed: the file
  // cannot be read (no rights, a folder in its place). kRefused: root may not
  // use the file at this path (see RegistryPathIsRootsOwn).
  enum class ReadResult : std::uint8_t { kRead, kMissing, kFailed, kDamaged, kRefused };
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
  // then replaces it by the new text in one step. A file too large to be a
  // registry file is offered to `decide` as an empty registry and is moved
  // aside before any new text replaces it. Returns decide's status,
  // ERROR_ACCESS_DENIED when the change would move or replace a read-only
  // file or root may not use the path, or ERROR_REGISTRY_IO_FAILED when the
  // file cannot be read, moved or written, or is not a regular file (the
  // file then stays as it was).
  virtual RegStatus Modify(
      const std::function<Decision(const std::string& text, bool exists)>& decide) = 0;
};

// The largest registry file that is read; a larger one counts as damaged.
// The program's own settings take well under a kilobyte, a regedit export of
// a program's keys rarely more than some tens; every read parses the whole
// file, and a file of blank lines costs the most (about 180 bytes of memory
// for each line of one byte), so the limit keeps a read within some 200 MB.
inline constexpr std::size_t kMaxRegistryFileBytes = 1024 * 1024;

// Where the registry file lives: $VELUNAR_REGISTRY when set, else
// $XDG_CONFIG_HOME/velunar/registry.reg, else ~/.config/velunar/registry.reg.
// Empty when none of them can be found.
std::string RegistryFilePath();

// For a program running as root (effective user 0): whether every entry on
// the way to `path` that exists (each folder, each link, the links' targets
// and the file itself) belongs to root, so that no other user can lead
// root's reads and writes elsewhere through a link or by renaming entries
// in her folders. Always true for any other user.
bool RegistryPathIsRootsOwn(const std::string& path);

// The registry file at RegistryFilePath(), read afresh on every call.
RegistryStore& NativeRegistryStore();

}  // namespace velunar::platform
