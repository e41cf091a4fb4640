#include "platform/version_info_win32.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "platform/wide_text_win32.h"

namespace velunar::platform {
namespace {

// VerQueryValueW wants the block as GetFileVersionInfoW gave it; a copy of
// those bytes serves as well. It answers with the length that the file's
// node claims, which a damaged or hostile file may set to anything: `room`
// gets the bytes from the value to the end of the version resource (its
// first node's length, within the bytes read), which no value may pass.
bool Query(std::span<const std::uint8_t> block, std::string_view path, void*& value, UINT& length,
           std::size_t& room) {
  if (block.size() < 2) return false;
  const std::wstring wide = WideFromUtf8(path);
  if (VerQueryValueW(block.data(), wide.c_str(), &value, &length) == 0 || value == nullptr) {
    return false;
  }
  const std::size_t end = std::min<std::size_t>(block[0] | (block[1] << 8), block.size());
  const auto begin = reinterpret_cast<std::uintptr_t>(block.data());
  const auto at = reinterpret_cast<std::uintptr_t>(value);
  if (at < begin || at > begin + end) return false;
  room = begin + end - at;
  return true;
}

class Win32VersionInfo final : public VersionInfo {
 public:
  std::optional<std::vector<std::uint8_t>> ReadBlock(const std::string& path) override {
    const std::wstring wide = WideFromUtf8(path);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(wide.c_str(), &ignored);
    if (size == 0) return std::nullopt;
    std::vector<std::uint8_t> block(size);
    if (!GetFileVersionInfoW(wide.c_str(), 0, size, block.data())) return std::nullopt;
    return block;
  }

  std::optional<std::vector<std::uint8_t>> QueryBytes(std::span<const std::uint8_t> block,
                                                      std::string_view path) override {
    void* value = nullptr;
    UINT length = 0;
    std::size_t room = 0;
    if (!Query(block, path, value, length, room)) return std::nullopt;
    const auto* bytes = static_cast<const std::uint8_t*>(value);
    return std::vector<std::uint8_t>(bytes, bytes + std::min<std::size_t>(length, room));
  }

  std::optional<std::string> QueryText(std::span<const std::uint8_t> block,
                                       std::string_view path) override {
    void* value = nullptr;
    UINT length = 0;
    std::size_t room = 0;
    if (!Query(block, path, value, length, room)) return std::nullopt;
    // The length counts characters; the text ends at its first NUL.
    std::wstring_view text(static_cast<const wchar_t*>(value),
                           std::min<std::size_t>(length, room / sizeof(wchar_t)));
    text = text.substr(0, text.find(L'\0'));
    return Utf8FromWide(text);
  }
};

}  // namespace

VersionInfo& NativeVersionInfo() {
  static Win32VersionInfo info;
  return info;
}

}  // namespace velunar::platform
