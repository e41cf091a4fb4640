// The registry kept in one registry file (the Windows export format), for
// systems without a registry. FileRegistry holds the rules and the key
// handles; the file itself (platform::RegistryStore) is read, and changed
// under a lock with an all-or-nothing write, by the platform; tests can give
// FileRegistry a store of their own.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry.h"
#include "platform/registry_store.h"
#include "settings/registry_document.h"

namespace velunar::settings {

class FileRegistry final : public platform::Registry {
 public:
  explicit FileRegistry(platform::RegistryStore& store) : store_(store) {}

  platform::RegStatus OpenKey(platform::RegKey parent, std::string_view path,
                              platform::RegKey* result) override;
  platform::RegStatus OpenKeyEx(platform::RegKey parent, std::string_view path,
                                std::uint32_t options, std::uint32_t access,
                                platform::RegKey* result) override;
  platform::RegStatus CreateKey(platform::RegKey parent, std::string_view path,
                                platform::RegKey* result) override;
  platform::RegStatus QueryValueEx(platform::RegKey key, std::string_view name, std::uint32_t* type,
                                   std::uint8_t* data, std::uint32_t* size) override;
  platform::RegStatus SetValueEx(platform::RegKey key, std::string_view name, std::uint32_t type,
                                 const std::uint8_t* data, std::uint32_t size) override;
  platform::RegStatus FlushKey(platform::RegKey key) override;
  platform::RegStatus CloseKey(platform::RegKey key) override;
  platform::RegStatus DeleteKey(platform::RegKey parent, std::string_view path) override;
  platform::RegStatus DeleteValue(platform::RegKey key, std::string_view name) override;

 private:
  // The full path ("HKEY_LOCAL_MACHINE\...") of a handle, or nullopt.
  std::optional<std::string> KeyPath(platform::RegKey key);
  // The full path of `path` below `parent`, or a status when either does not serve.
  platform::RegStatus FullPath(platform::RegKey parent, std::string_view path, std::string& full);
  platform::RegKey NewHandle(std::string full);
  platform::RegStatus ReachKey(platform::RegKey parent, std::string_view path, bool create,
                               platform::RegKey* result);
  // Reads and parses the file (a missing file is an empty registry).
  platform::RegStatus Load(std::optional<regfile::RegistryDocument>& document);
  // Applies `change` to the file under the store's lock; a file that cannot
  // be parsed is moved aside and the change applies to an empty registry.
  platform::RegStatus Edit(
      const std::function<platform::RegStatus(regfile::RegistryDocument&)>& change);

  platform::RegistryStore& store_;
  std::mutex mutex_;
  std::map<platform::RegKey, std::string> handles_;
  platform::RegKey next_handle_ = 1;
};

}  // namespace velunar::settings
