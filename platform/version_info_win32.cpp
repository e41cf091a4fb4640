#include "platform/version_info_win32.h"

#include <windows.h>

#include "platform/wide_text_win32.h"

namespace velunar::platform {
namespace {

// VerQueryValueW wants the block as GetFileVersionInfoW gave it; a copy of
// those bytes serves as well.
bool Query(std::span<const std::uint8_t> block, std::string_view path, void*& value, UINT& length) {
  if (block.empty()) return false;
  const std::wstring wide = WideFromUtf8(path);
  return VerQueryValueW(block.data(), wide.c_str(), &value, &length) != 0 && value != nullptr;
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
    if (!Query(block, path, value, length)) return std::nullopt;
    const auto* bytes = static_cast<const std::uint8_t*>(value);
    return std::vector<std::uint8_t>(bytes, bytes + length);
  }

  std::optional<std::string> QueryText(std::span<const std::uint8_t> block,
                                       std::string_view path) override {
    void* value = nullptr;
    UINT length = 0;
    if (!Query(block, path, value, length)) return std::nullopt;
    // The length counts characters; the text ends at its first NUL.
    std::wstring_view text(static_cast<const wchar_t*>(value), length);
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
