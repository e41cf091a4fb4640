/*
 * Converts between UTF-8 text and UTF-16LE bytes held in a std::string. On Windows it uses the
 * system's conversion calls and elsewhere iconv, and both directions throw std::runtime_error when
 * the input doesn't convert.
 */
#include "tests/settings/utf16_text.h"

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace velunar::testing {
#ifdef _WIN32
std::string Utf16FromUtf8(const std::string& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // UTF-8 never yields more UTF-16 units than it has bytes, so this size is enough for any input.
  std::wstring wide(text.size(), L'\0');
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size,
                                         wide.data(), static_cast<int>(wide.size()));
  if (length == 0) throw std::runtime_error("UTF-8");
  std::string bytes;
  // Each unit is written low byte first: U+015F becomes 5F,01.
  for (int i = 0; i < length; ++i) {
    const auto unit = static_cast<unsigned>(wide[static_cast<std::size_t>(i)]);
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}
std::string Utf8FromUtf16(const std::string& bytes) {
  std::wstring wide;
  // Bytes pair up little-endian into units, and an odd final byte is not part of any pair.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    wide += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                 static_cast<unsigned char>(bytes[i + 1]) << 8);
  }
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  // Three UTF-8 bytes per unit are enough, since a single unit needs at most three and a surrogate
  // pair of two units needs four.
  std::string text(wide.size() * 3, '\0');
  const int length =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, text.data(),
                          static_cast<int>(text.size()), nullptr, nullptr);
  if (length == 0) throw std::runtime_error("UTF-16LE");
  text.resize(static_cast<std::size_t>(length));
  return text;
}
#else
// Text converted by iconv.
static std::string Iconv(const char* to, const char* from, std::string in) {
  iconv_t convert = iconv_open(to, from);
  if (convert == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
  // This size covers both directions used here: a UTF-8 byte gives at most two UTF-16LE bytes, and
  // two UTF-16LE bytes give at most three UTF-8 bytes.
  std::string out(in.size() * 2 + 4, '\0');
  char* in_at = in.data();
  char* out_at = out.data();
  std::size_t in_left = in.size();
  std::size_t out_left = out.size();
  // iconv advances both pointers and decreases both counts, and returns (size_t)-1 on failure. The
  // handle is closed before the check so it is released on both paths.
  const std::size_t done = iconv(convert, &in_at, &in_left, &out_at, &out_left);
  iconv_close(convert);
  if (done == static_cast<std::size_t>(-1)) throw std::runtime_error(from);
  // out_left is the unused tail of the buffer, so the result keeps only the bytes actually
  // written.
  out.resize(out.size() - out_left);
  return out;
}
std::string Utf16FromUtf8(const std::string& text) {
  return Iconv("UTF-16LE", "UTF-8", text);
}
std::string Utf8FromUtf16(const std::string& bytes) {
  return Iconv("UTF-8", "UTF-16LE", bytes);
}
#endif

}  // namespace velunar::testing
