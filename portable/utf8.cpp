/*
 * Utf8SequenceAt alone decides what is well-formed UTF-8. DecodeUtf8 walks a text with it and
 * turns each rejected byte into U+FFFD of length 1. CharCount and CharSlice count and cut by the
 * byte places DecodeUtf8 records. CharSlice and Trim return views into the text they are given, so
 * they live only as long as it does.
 */
#include "portable/utf8.h"

#include <algorithm>

namespace velunar::portable {
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned lead = byte(0);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1Fu, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0Fu, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07u, smallest = 0x10000;
  } else {
    return 0;
  }
  // Checked before any continuation byte is read, so a sequence cut off by the text's end gives 0
  // without reading past it.
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    value = (value << 6) | (byte(i) & 0x3Fu);
  }
  // Example: E2 82 AC builds 0x2, then 0x82, then 0x20AC, which is at least 0x800 and so gives 3.
  // Overlong forms fail the smallest test, and surrogates fail the range test.
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  code = value;
  return length;
}

std::vector<Utf8Char> DecodeUtf8(std::string_view text) {
  std::vector<Utf8Char> chars;
  // Each character takes at least one byte, so this reserve is never exceeded.
  chars.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t code = 0;
    std::size_t length = Utf8SequenceAt(text, at, code);
    if (length == 0) code = 0xFFFD, length = 1;
    chars.push_back({code, at, length});
    at += length;
  }
  return chars;
}

void AppendUtf8(std::string& out, char32_t code) {
  const auto put = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  if (code < 0x80) {
    put(code);
  } else if (code < 0x800) {
    put(0xC0 | (code >> 6)), put(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    put(0xE0 | (code >> 12)), put(0x80 | ((code >> 6) & 0x3F)), put(0x80 | (code & 0x3F));
  } else {
    put(0xF0 | (code >> 18)), put(0x80 | ((code >> 12) & 0x3F));
    put(0x80 | ((code >> 6) & 0x3F)), put(0x80 | (code & 0x3F));
  }
}

std::size_t CharCount(std::string_view text) {
  return DecodeUtf8(text).size();
}

std::string_view CharSlice(std::string_view text, std::size_t first, std::size_t count) {
  const std::vector<Utf8Char> chars = DecodeUtf8(text);
  if (first >= chars.size() || count == 0) return {};
  const std::size_t last = std::min(chars.size(), first + count) - 1;
  const std::size_t begin = chars[first].offset;
  return text.substr(begin, chars[last].offset + chars[last].length - begin);
}

std::string_view Trim(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace velunar::portable
