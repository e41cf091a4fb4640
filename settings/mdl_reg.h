// MdlReg: the settings store. RegistryAccess reads a value as text, writes,
// deletes a key or deletes a value; AppSetting keeps text values under the
// application's key. Neither reports a failure: a read that fails gives its
// default text, everything else gives its usual result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry.h"
#include "settings/app_reg_key.h"
#include "settings/native_registry.h"
#include "settings/registry_value.h"

namespace velunar::settings {

// The operation number that both routines take. Other numbers do nothing.
enum RegistryMode : std::int32_t {
  kRegistryRead = 0,
  kRegistryWrite = 1,
  kRegistryDeleteKey = 2,
  kRegistryDeleteValue = 3,
};

// The default text of a read that is given none: a middle dot, the word, a
// middle dot.
inline constexpr std::string_view kNotFoundText = "\u00B7Bulunamadi\u00B7";

// The size of the buffer that a read queries into; larger data give the
// default text.
inline constexpr std::uint32_t kQueryBufferSize = 2048;

// Mode 0 reads `value_name` of the key `key_path` below `root` and returns
// it as text: a REG_DWORD in decimal with at least three digits, a REG_BINARY
// as upper-case hexadecimal pairs, any other type as its bytes less the last
// one (the terminating zero of a REG_SZ); `default_text` when the key, the
// value or the buffer does not serve.
// Mode 1 creates the key with its missing parents and stores `value`: as a
// REG_DWORD when `value_kind` is REG_DWORD, else as text of type REG_SZ,
// with its terminating zero only when `value_kind` is REG_SZ.
// Mode 2 deletes the key `key_path` (which must have no sub-keys), mode 3 the
// value. Every mode but 0 returns the empty text.
std::string RegistryAccess(platform::RegKey root, std::string_view key_path,
                           std::string_view value_name, std::uint32_t value_kind,
                           const RegistryValue& value, std::int32_t mode,
                           std::string_view default_text,
                           platform::Registry& registry = NativeRegistry());

// Reads (mode 0) or writes (mode 1) a REG_SZ value under AppRegKey + "\" +
// `sub_key`. A read returns the stored text, or `value` when it is missing
// (kNotFoundText when no value is given); a write stores `value` and returns
// nullopt. Mode 1 without a value, and every other mode, do nothing and
// return nullopt. Without a `root` the key is the program's own, kept where
// NativeOwnKeyRoots() says (a read goes on to the next root only when the
// key or the value is missing there); with a `root` only that root is used.
std::optional<std::string> AppSetting(std::int32_t mode, std::string_view sub_key,
                                      std::string_view value_name,
                                      const std::optional<std::string>& value = std::nullopt,
                                      std::optional<platform::RegKey> root = std::nullopt,
                                      platform::Registry& registry = NativeRegistry());

// Reads the REG_SZ value `value_name` kept directly under AppRegKey, as
// AppSetting reads it with an empty sub-key: the stored text, or
// `default_text` when it is missing.
std::string ReadAppValue(std::string_view value_name, std::string_view default_text = {},
                         platform::Registry& registry = NativeRegistry());
// Stores `value` as the REG_SZ value `value_name` directly under AppRegKey,
// as AppSetting writes it with an empty sub-key.
void WriteAppValue(std::string_view value_name, std::string_view value,
                   platform::Registry& registry = NativeRegistry());

}  // namespace velunar::settings
