/*
 * Every registry use goes through a platform::Registry passed in, by default the native one.
 * ReadText opens the key, queries into a fixed buffer and turns the data into text. Read and
 * AppSetting turn a failed read into a default, and Write creates the key and stores the value.
 * AppSetting, ReadAppValue and WriteAppValue build their path from AppRegKey, so it must be set
 * before they are called; while it is empty, the path is the sub-key alone.
 */
#include "settings/mdl_reg.h"

#include <array>

#include "portable/path.h"

namespace velunar::settings {
namespace {

using platform::RegKey;

// The value's text; a status other than ERROR_SUCCESS when the key, the
// value or the buffer does not serve.
platform::RegStatus ReadText(platform::Registry& registry, RegKey root, std::string_view key_path,
                             std::string_view value_name, std::string& result) {
  RegKey key = 0;
  platform::RegStatus status = registry.OpenKey(root, key_path, &key);
  std::array<std::uint8_t, kQueryBufferSize> buffer{};
  std::uint32_t type = 0;
  // Goes in as the buffer's capacity and comes back as the length of the data.
  std::uint32_t size = kQueryBufferSize;
  if (status == platform::ERROR_SUCCESS) {
    status = registry.QueryValueEx(key, value_name, &type, buffer.data(), &size);
  }
  if (status == platform::ERROR_SUCCESS) {
    result.clear();
    if (type == platform::REG_DWORD) {
      // The four bytes are read in little-endian order, and the text gets at least three digits,
      // so 7 becomes "007" while 1234 stays as it is.
      const std::uint32_t number =
          buffer[0] + 256U * buffer[1] + 65536U * buffer[2] + 16777216U * buffer[3];
      result = std::to_string(number);
      if (result.size() < 3) result.insert(0, 3 - result.size(), '0');
    } else if (type == platform::REG_BINARY) {
      static constexpr char kDigits[] = "0123456789ABCDEF";
      // Each returned byte gives two digits: 0A FF gives "0AFF".
      for (std::uint32_t i = 0; i < size; ++i) {
        result += kDigits[buffer[i] >> 4];
        result += kDigits[buffer[i] & 15U];
      }
    } else if (size > 0) {
      // Drops the last byte: "abc" stored with its zero, size 4, gives "abc".
      result.assign(reinterpret_cast<const char*>(buffer.data()), size - 1);
    }
  }
  registry.CloseKey(key);
  return status;
}

std::string Read(platform::Registry& registry, RegKey root, std::string_view key_path,
                 std::string_view value_name, std::string_view default_text) {
  std::string result;
  if (ReadText(registry, root, key_path, value_name, result) != platform::ERROR_SUCCESS) {
    return std::string(default_text);
  }
  return result;
}

void Write(platform::Registry& registry, RegKey root, std::string_view key_path,
           std::string_view value_name, std::uint32_t value_kind, const RegistryValue& value) {
  RegKey key = 0;
  registry.CreateKey(root, key_path, &key);
  if (value_kind == platform::REG_DWORD) {
    const auto number = static_cast<std::uint32_t>(ValueDword(value));
    const std::array<std::uint8_t, 4> bytes = {
        static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
        static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)};
    registry.SetValueEx(key, value_name, platform::REG_DWORD, bytes.data(), 4);
  } else {
    std::string text = ValueText(value);
    // Only the kind REG_SZ gets a terminating zero; any other text kind is still stored as REG_SZ,
    // but without one.
    if (value_kind == platform::REG_SZ) text += '\0';
    registry.SetValueEx(key, value_name, platform::REG_SZ,
                        reinterpret_cast<const std::uint8_t*>(text.data()),
                        static_cast<std::uint32_t>(text.size()));
  }
  registry.FlushKey(key);
  registry.CloseKey(key);
}

}  // namespace

std::string RegistryAccess(platform::RegKey root, std::string_view key_path,
                           std::string_view value_name, std::uint32_t value_kind,
                           const RegistryValue& value, std::int32_t mode,
                           std::string_view default_text, platform::Registry& registry) {
  switch (mode) {
    case kRegistryRead:
      return Read(registry, root, key_path, value_name, default_text);
    case kRegistryWrite:
      Write(registry, root, key_path, value_name, value_kind, value);
      return {};
    case kRegistryDeleteKey: {
      RegKey key = 0;
      // The root itself is opened, and the key is deleted by its path below it.
      registry.OpenKeyEx(root, "", 0, platform::KEY_ALL_ACCESS, &key);
      registry.DeleteKey(key, key_path);
      registry.CloseKey(key);
      return {};
    }
    case kRegistryDeleteValue: {
      RegKey key = 0;
      registry.OpenKey(root, key_path, &key);
      registry.DeleteValue(key, value_name);
      registry.CloseKey(key);
      return {};
    }
    default:
      return {};
  }
}

std::optional<std::string> AppSetting(std::int32_t mode, std::string_view sub_key,
                                      std::string_view value_name,
                                      const std::optional<std::string>& value,
                                      std::optional<platform::RegKey> root,
                                      platform::Registry& registry) {
  // Example: AppRegKey "Software\A\B\1.0" and sub-key "Win" give "Software\A\B\1.0\Win"; an empty
  // sub-key leaves the path ending in a separator.
  const std::string key_path =
      portable::SetTrailingBackslash(AppRegKey, true, '\\') + std::string(sub_key);
  // A given root serves both as the root written and as the only root read.
  const OwnKeyRoots roots = root ? OwnKeyRoots{*root, {*root}} : NativeOwnKeyRoots();
  if (mode == kRegistryRead) {
    // A root that has neither the key nor the value leaves the word to the next one.
    for (const RegKey read_root : roots.read) {
      std::string text;
      const platform::RegStatus status = ReadText(registry, read_root, key_path, value_name, text);
      if (status == platform::ERROR_SUCCESS) return text;
      // Any failure other than a missing key or value ends the search, so a later root is not read
      // in its stead.
      if (status != platform::ERROR_FILE_NOT_FOUND) break;
    }
    // A caller's value doubles as the default of a read.
    return value ? *value : std::string(kNotFoundText);
  }
  if (mode == kRegistryWrite && value) {
    // The value is always written as REG_SZ with its terminating zero.
    RegistryAccess(roots.write, key_path, value_name, platform::REG_SZ, *value, kRegistryWrite,
                   kNotFoundText, registry);
  }
  return std::nullopt;
}

std::string ReadAppValue(std::string_view value_name, std::string_view default_text,
                         platform::Registry& registry) {
  const std::string key_path = portable::SetTrailingBackslash(AppRegKey, true, '\\');
  // Same root order and the same stop rule as a read through AppSetting.
  for (const RegKey root : NativeOwnKeyRoots().read) {
    std::string text;
    const platform::RegStatus status = ReadText(registry, root, key_path, value_name, text);
    if (status == platform::ERROR_SUCCESS) return text;
    if (status != platform::ERROR_FILE_NOT_FOUND) break;
  }
  return std::string(default_text);
}

void WriteAppValue(std::string_view value_name, std::string_view value,
                   platform::Registry& registry) {
  // Written below the native write root; this routine takes no root of its own.
  Write(registry, NativeOwnKeyRoots().write, portable::SetTrailingBackslash(AppRegKey, true, '\\'),
        value_name, platform::REG_SZ, std::string(value));
}

}  // namespace velunar::settings
