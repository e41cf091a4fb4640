// The registry kept in one registry file (the Windows export format), for
// systems without a registry. FileRegistry holds the rules and the key
// handles; RegistryStore is the file itself: reading it, and changing it under
// a lock with an all-or-nothing write. The POSIX store is in
// registry_store_posix.cpp; tests can give FileRegistry a store of their own.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry.h"
#include "platform/registry_document.h"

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

class FileRegistry final : public Registry {
 public:
  explicit FileRegistry(RegistryStore& store) : store_(store) {}

  RegStatus OpenKey(RegKey parent, std::string_view path, RegKey* result) override;
  RegStatus OpenKeyEx(RegKey parent, std::string_view path, std::uint32_t options,
                      std::uint32_t access, RegKey* result) override;
  RegStatus CreateKey(RegKey parent, std::string_view path, RegKey* result) override;
  RegStatus QueryValueEx(RegKey key, std::string_view name, std::uint32_t* type, std::uint8_t* data,
                         std::uint32_t* size) override;
  RegStatus SetValueEx(RegKey key, std::string_view name, std::uint32_t type,
                       const std::uint8_t* data, std::uint32_t size) override;
  RegStatus FlushKey(RegKey key) override;
  RegStatus CloseKey(RegKey key) override;
  RegStatus DeleteKey(RegKey parent, std::string_view path) override;
  RegStatus DeleteValue(RegKey key, std::string_view name) override;

 private:
  // The full path ("HKEY_LOCAL_MACHINE\...") of a handle, or nullopt.
  std::optional<std::string> KeyPath(RegKey key);
  // The full path of `path` below `parent`, or a status when either does not serve.
  RegStatus FullPath(RegKey parent, std::string_view path, std::string& full);
  RegKey NewHandle(std::string full);
  RegStatus ReachKey(RegKey parent, std::string_view path, bool create, RegKey* result);
  // Reads and parses the file (a missing file is an empty registry).
  RegStatus Load(std::optional<regfile::RegistryDocument>& document);
  // Applies `change` to the file under the store's lock; a file that cannot
  // be parsed is moved aside and the change applies to an empty registry.
  RegStatus Edit(const std::function<RegStatus(regfile::RegistryDocument&)>& change);

  RegistryStore& store_;
  std::mutex mutex_;
  std::map<RegKey, std::string> handles_;
  RegKey next_handle_ = 1;
};

// Where the registry file lives: $VELUNAR_REGISTRY when set, else
// $XDG_CONFIG_HOME/velunar/registry.reg, else ~/.config/velunar/registry.reg.
// Empty when none of them can be found.
std::string RegistryFilePath();

}  // namespace velunar::platform
