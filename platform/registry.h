// The registry services that the settings store needs: open, create, query,
// set, flush, close and delete, with the status numbers of the Windows
// registry. Abstract so that tests can use another store; the real one is
// settings::NativeRegistry(): on Windows the system registry
// (registry_win32.h), elsewhere a registry file in the Windows export format
// (settings/registry_file.h).
//
// On Windows this header must be included before <windows.h>, whose macros
// would otherwise replace the root key names below.
#pragma once

#include <cstdint>
#include <string_view>

namespace velunar::platform {

// A key handle: one of the root keys or a handle that an open or create call
// gave. 0 is no key.
using RegKey = std::uintptr_t;

// The root keys, with the numbers that Windows gives them.
inline constexpr RegKey HKEY_CLASSES_ROOT = 0x80000000U;
inline constexpr RegKey HKEY_CURRENT_USER = 0x80000001U;
inline constexpr RegKey HKEY_LOCAL_MACHINE = 0x80000002U;

// Value types.
inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;
inline constexpr std::uint32_t REG_MULTI_SZ = 7;

// Access rights for OpenKeyEx.
inline constexpr std::uint32_t KEY_ALL_ACCESS = 0xF003F;

// Status numbers (Windows error codes). 0 is success.
using RegStatus = std::int32_t;
inline constexpr RegStatus ERROR_SUCCESS = 0;
inline constexpr RegStatus ERROR_FILE_NOT_FOUND = 2;  // no such key or value
inline constexpr RegStatus ERROR_ACCESS_DENIED = 5;   // e.g. deleting a key that has sub-keys
inline constexpr RegStatus ERROR_INVALID_HANDLE = 6;
inline constexpr RegStatus ERROR_INVALID_PARAMETER = 87;
inline constexpr RegStatus ERROR_MORE_DATA = 234;            // the data do not fit the buffer
inline constexpr RegStatus ERROR_BADDB = 1009;               // the registry file cannot be parsed
inline constexpr RegStatus ERROR_REGISTRY_IO_FAILED = 1016;  // the registry file cannot be written
inline constexpr RegStatus ERROR_KEY_DELETED = 1018;

class Registry {
 public:
  virtual ~Registry() = default;

  // RegOpenKeyA: a handle to an existing key below `parent`; an empty path
  // gives `parent` itself. On failure `*result` is 0.
  virtual RegStatus OpenKey(RegKey parent, std::string_view path, RegKey* result) = 0;
  // RegOpenKeyExA: as OpenKey; options and access are accepted for the
  // caller's sake (every handle may read and write).
  virtual RegStatus OpenKeyEx(RegKey parent, std::string_view path, std::uint32_t options,
                              std::uint32_t access, RegKey* result) = 0;
  // RegCreateKeyA: opens the key, creating it and any missing parent keys.
  virtual RegStatus CreateKey(RegKey parent, std::string_view path, RegKey* result) = 0;
  // RegQueryValueExA: the value's type and data. `*size` holds the buffer's
  // size on entry and the data's size on return; data larger than the buffer
  // give ERROR_MORE_DATA. A null `data` asks for the size only.
  virtual RegStatus QueryValueEx(RegKey key, std::string_view name, std::uint32_t* type,
                                 std::uint8_t* data, std::uint32_t* size) = 0;
  // RegSetValueExA: stores the bytes under the name with the type, as given.
  virtual RegStatus SetValueEx(RegKey key, std::string_view name, std::uint32_t type,
                               const std::uint8_t* data, std::uint32_t size) = 0;
  // RegFlushKey: makes the key's changes durable.
  virtual RegStatus FlushKey(RegKey key) = 0;
  // RegCloseKey: releases the handle; root keys and 0 are harmless.
  virtual RegStatus CloseKey(RegKey key) = 0;
  // RegDeleteKeyA: removes a key that has no sub-keys.
  virtual RegStatus DeleteKey(RegKey parent, std::string_view path) = 0;
  // RegDeleteValueA.
  virtual RegStatus DeleteValue(RegKey key, std::string_view name) = 0;
};

}  // namespace velunar::platform
