// Windows: the ANSI code page (CP_ACP), converted through UTF-16.
#include <windows.h>

#include <climits>

#include "platform/code_page.h"
#include "platform/errors_win32.h"
#include "platform/wide_text_win32.h"

namespace velunar::platform {
namespace {

bool TooLong(std::size_t size, std::error_code& ec) {
  if (size <= static_cast<std::size_t>(INT_MAX)) return false;
  ec = std::make_error_code(std::errc::file_too_large);
  return true;
}

}  // namespace

std::string SystemCodePageFromUtf8(std::string_view text, std::error_code& ec) {
  // With UTF-8 as the system's code page (a choice Windows offers) the text
  // is already in it.
  if (text.empty() || GetACP() == CP_UTF8 || TooLong(text.size(), ec)) return std::string(text);
  // Invalid UTF-8 turns into U+FFFD, which no 8-bit code page holds.
  const std::wstring wide = WideFromUtf8(text);
  if (TooLong(wide.size(), ec)) return {};
  const int size = static_cast<int>(wide.size());
  // No best fit: it would write "a" for "ā" and "8" for "∞", other letters
  // that read as if they had been meant; the default character shows the loss.
  constexpr DWORD kFlags = WC_NO_BEST_FIT_CHARS;
  const int length =
      WideCharToMultiByte(CP_ACP, kFlags, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length == 0) {
    ec = LastWin32Error();
    return {};
  }
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, kFlags, wide.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

std::string Utf8FromSystemCodePage(std::string_view bytes, std::error_code& ec) {
  if (bytes.empty() || GetACP() == CP_UTF8 || TooLong(bytes.size(), ec)) return std::string(bytes);
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
  if (length == 0) {
    ec = LastWin32Error();
    return {};
  }
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), length);
  return Utf8FromWide(wide);
}

}  // namespace velunar::platform
