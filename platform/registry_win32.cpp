// The system registry through the wide-character registry functions. The
// status numbers, types and root keys of registry.h are the system's own, so
// they pass through unchanged; only the root keys' handles differ in width
// (the system's are sign-extended to 64 bits).
#include "platform/registry_win32.h"

#include <windows.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velunar::platform {
namespace {

// The predefined keys are 0x80000000 to 0x800000FF, as registry.h numbers
// them, or sign-extended, as the system's headers do.
bool IsRootNumber(RegKey key) {
  // The low 32 bits must lie in 0x80000000 to 0x800000FF and the high 32 bits must be all zeros or
  // all ones: 0x80000002 and 0xFFFFFFFF80000002 pass, 0x180000002 does not.
  const auto low = static_cast<std::uint32_t>(key);
  const bool high_ok = (key >> 32U) == 0 || (key >> 32U) == 0xFFFFFFFFU;
  return high_ok && (low & 0xFFFFFF00U) == 0x80000000U;
}

HKEY ToHandle(RegKey key) {
  if (IsRootNumber(key)) {
    // Through the signed 32-bit LONG, 0x80000002 becomes negative and widens to 0xFFFFFFFF80000002
    // on 64 bits, which is the system's own value; any other number is a handle from Reach and is
    // passed back as it is.
    const auto number = static_cast<LONG>(static_cast<std::uint32_t>(key));
    return reinterpret_cast<HKEY>(static_cast<LONG_PTR>(number));
  }
  return reinterpret_cast<HKEY>(key);
}

// Strict conversions: text that is not UTF-8 (or UTF-16) gives nothing.
std::optional<std::wstring> StrictWide(std::string_view text) {
  // An empty input is answered here, because the conversion functions fail on a length of zero.
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  // The first call, with no buffer, gives the length in UTF-16 units; MB_ERR_INVALID_CHARS makes
  // malformed UTF-8 fail with zero. The length is passed explicitly, so the input need not end
  // with a zero.
  const int length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
  return wide;
}

std::optional<std::string> StrictUtf8(std::wstring_view text) {
  if (text.empty()) return std::string();
  const int size = static_cast<int>(text.size());
  // The same two-step conversion in the other direction; WC_ERR_INVALID_CHARS makes an unpaired
  // surrogate fail.
  const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), size, nullptr,
                                         0, nullptr, nullptr);
  if (length <= 0) return std::nullopt;
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), size, narrow.data(), length,
                      nullptr, nullptr);
  return narrow;
}

bool IsTextType(DWORD type) {
  return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// A key path without its trailing "\", in UTF-16.
std::optional<std::wstring> KeyPath(std::string_view path) {
  while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  // Every trailing backslash is removed, so a path of only backslashes becomes empty and, below a
  // root, names the root itself.
  return StrictWide(path);
}

// The value's type and its data, the data of a text type in UTF-8.
LSTATUS ReadValue(HKEY key, const std::wstring& name, DWORD& type, std::string& data) {
  std::vector<BYTE> raw;
  // A first call with an empty buffer learns the size. ERROR_MORE_DATA, or success with a size
  // above zero and no buffer yet, makes a buffer of that size and repeats the call. A value of
  // zero bytes succeeds at once.
  while (true) {
    auto size = static_cast<DWORD>(raw.size());
    const LSTATUS status = RegQueryValueExW(key, name.c_str(), nullptr, &type,
                                            raw.empty() ? nullptr : raw.data(), &size);
    // The value may grow between two calls: ask again with the new size.
    if (status == ERROR_MORE_DATA || (status == ERROR_SUCCESS && raw.empty() && size > 0)) {
      raw.assign(size, 0);
      continue;
    }
    if (status != ERROR_SUCCESS) return status;
    // The size written back may be smaller than the buffer when the value shrank between calls.
    raw.resize(size);
    break;
  }
  std::optional<std::string> text;
  // Only text of an even byte count is converted, its terminating zero included. REG_SZ "ab",
  // stored as six bytes, becomes three UTF-16 units and comes back as "ab" and a zero, three
  // bytes. Odd sizes and malformed UTF-16 come back as raw bytes.
  if (IsTextType(type) && raw.size() % 2 == 0) {
    std::wstring wide(raw.size() / 2, L'\0');
    if (!raw.empty()) std::memcpy(wide.data(), raw.data(), raw.size());
    text = StrictUtf8(wide);
  }
  data = text ? *text : std::string(raw.begin(), raw.end());
  return ERROR_SUCCESS;
}

class Win32Registry final : public Registry {
 public:
  // RegOpenKeyA and RegCreateKeyA ask for the rights the caller has (a
  // standard user may read below HKEY_LOCAL_MACHINE without writing there).
  RegStatus OpenKey(RegKey parent, std::string_view path, RegKey* result) override {
    return Reach(parent, path, false, 0, MAXIMUM_ALLOWED, result);
  }

  RegStatus OpenKeyEx(RegKey parent, std::string_view path, std::uint32_t options,
                      std::uint32_t access, RegKey* result) override {
    return Reach(parent, path, false, options, access, result);
  }

  RegStatus CreateKey(RegKey parent, std::string_view path, RegKey* result) override {
    return Reach(parent, path, true, 0, MAXIMUM_ALLOWED, result);
  }

  RegStatus QueryValueEx(RegKey key, std::string_view name, std::uint32_t* type, std::uint8_t* data,
                         std::uint32_t* size) override {
    if (key == 0) return ERROR_INVALID_HANDLE;
    if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
    const auto wide_name = StrictWide(name);
    // A name that is not UTF-8 cannot name a stored value.
    if (!wide_name) return ERROR_FILE_NOT_FOUND;
    DWORD stored_type = 0;
    std::string bytes;
    if (const LSTATUS status = ReadValue(ToHandle(key), *wide_name, stored_type, bytes);
        status != ERROR_SUCCESS) {
      return status;
    }
    // Data over 4 GiB cannot be described by a 32-bit size.
    if (bytes.size() > 0xFFFFFFFFU) return ERROR_MORE_DATA;
    const auto needed = static_cast<std::uint32_t>(bytes.size());
    if (type != nullptr) *type = stored_type;
    // Without a size, only the type was asked for.
    if (size == nullptr) return ERROR_SUCCESS;
    // A short buffer gets the needed size and ERROR_MORE_DATA and is left untouched; for "ab"
    // above, a size of 2 becomes 3. With no buffer, the call only reports the size.
    if (data != nullptr) {
      if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
      }
      if (needed > 0) std::memcpy(data, bytes.data(), needed);
    }
    *size = needed;
    return ERROR_SUCCESS;
  }

  RegStatus SetValueEx(RegKey key, std::string_view name, std::uint32_t type,
                       const std::uint8_t* data, std::uint32_t size) override {
    if (key == 0) return ERROR_INVALID_HANDLE;
    const auto wide_name = StrictWide(name);
    // Unlike a query, a name that is not UTF-8 is refused as invalid rather than reported as not
    // found.
    if (!wide_name || (data == nullptr && size > 0)) return ERROR_INVALID_PARAMETER;
    const std::string_view bytes(reinterpret_cast<const char*>(data), data != nullptr ? size : 0);
    if (IsTextType(type)) {
      // Text is stored as UTF-16 and sized in bytes: the two UTF-8 bytes "ab" become two units,
      // four bytes, with no zero added here.
      const auto text = StrictWide(bytes);
      if (!text) return ERROR_INVALID_PARAMETER;
      return RegSetValueExW(ToHandle(key), wide_name->c_str(), 0, type,
                            reinterpret_cast<const BYTE*>(text->data()),
                            static_cast<DWORD>(text->size() * sizeof(wchar_t)));
    }
    // Every other type is stored byte for byte.
    return RegSetValueExW(ToHandle(key), wide_name->c_str(), 0, type,
                          reinterpret_cast<const BYTE*>(bytes.data()),
                          static_cast<DWORD>(bytes.size()));
  }

  RegStatus FlushKey(RegKey key) override {
    if (key == 0) return ERROR_INVALID_HANDLE;
    return RegFlushKey(ToHandle(key));
  }

  RegStatus CloseKey(RegKey key) override {
    // Root numbers were never opened, so closing them, or 0, succeeds without a call.
    if (key == 0 || IsRootNumber(key)) return ERROR_SUCCESS;
    return RegCloseKey(ToHandle(key));
  }

  RegStatus DeleteKey(RegKey parent, std::string_view path) override {
    if (parent == 0) return ERROR_INVALID_HANDLE;
    const auto wide = KeyPath(path);
    if (!wide) return ERROR_FILE_NOT_FOUND;
    // An empty path would delete the parent itself.
    if (wide->empty()) return ERROR_INVALID_PARAMETER;
    return RegDeleteKeyW(ToHandle(parent), wide->c_str());
  }

  RegStatus DeleteValue(RegKey key, std::string_view name) override {
    if (key == 0) return ERROR_INVALID_HANDLE;
    const auto wide_name = StrictWide(name);
    if (!wide_name) return ERROR_FILE_NOT_FOUND;
    return RegDeleteValueW(ToHandle(key), wide_name->c_str());
  }

 private:
  static RegStatus Reach(RegKey parent, std::string_view path, bool create, DWORD options,
                         REGSAM access, RegKey* result) {
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    *result = 0;
    // From here on, every failure leaves *result at 0.
    if (parent == 0) return ERROR_INVALID_HANDLE;
    const auto wide = KeyPath(path);
    // Creation refuses a path that is not UTF-8 as invalid; opening reports it as not found.
    if (!wide) return create ? ERROR_INVALID_PARAMETER : ERROR_FILE_NOT_FOUND;
    // The root number itself is returned, which CloseKey then ignores.
    if (wide->empty() && IsRootNumber(parent)) {
      *result = parent;
      return ERROR_SUCCESS;
    }
    HKEY key = nullptr;
    const LSTATUS status =
        create ? RegCreateKeyExW(ToHandle(parent), wide->c_str(), 0, nullptr, options, access,
                                 nullptr, &key, nullptr)
               : RegOpenKeyExW(ToHandle(parent), wide->c_str(), options, access, &key);
    if (status == ERROR_SUCCESS) *result = reinterpret_cast<RegKey>(key);
    return status;
  }
};

}  // namespace

Registry& NativeRegistry() {
  // One instance serves the program; it is built at the first call.
  static Win32Registry registry;
  return registry;
}

}  // namespace velunar::platform
