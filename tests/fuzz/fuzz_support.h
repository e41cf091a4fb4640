// What every fuzz target shares: a property check that stops the run with
// a message (libFuzzer then keeps the input that broke it), and a reader
// that hands out the input's bytes as the pieces a target needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace velunar::fuzz {

[[noreturn]] inline void Fail(const char* file, int line, const char* what,
                              const std::string& detail) {
  std::fprintf(stderr, "%s:%d: property broken: %s\n%s\n", file, line, what, detail.c_str());
  std::abort();
}

// Quotes a text with its unprintable bytes as \xNN, for the failure message.
inline std::string Show(std::string_view text) {
  std::string shown = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      shown += hex;
    } else {
      shown += c;
    }
  }
  return shown + "\"";
}

// Whether the bytes are well-formed UTF-8 (no over-long forms, no surrogates).
inline bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
      length = 1, c = lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      length = 2, c = lead & 0x1FU;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      length = 3, c = lead & 0x0FU;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      length = 4, c = lead & 0x07U;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto byte = static_cast<unsigned char>(text[i + k]);
      if ((byte & 0xC0U) != 0x80U) return false;
      c = (c << 6) | (byte & 0x3FU);
    }
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

// Whether the text is well-formed UTF-8 without a character that acts on a
// terminal: none of U+0000 to U+001F, U+007F, U+0080 to U+009F (in UTF-8
// the two bytes C2 80 to C2 9F).
inline bool IsPlainUtf8(std::string_view text) {
  if (!IsUtf8(text)) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) return false;
    if (byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) return false;
  }
  return true;
}

// The bytes that velunar-sync's escapes of a name stand for ("\n", "\t",
// "\r", "\xHH" one byte, "\u00HH" the character U+00HH in UTF-8), read back
// from the text; every backslash must begin one. False for a text that is no
// such form.
inline bool ReadEscapes(std::string_view text, std::string& bytes) {
  bytes.clear();
  const auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes += text[i];
      continue;
    }
    const std::string_view rest = text.substr(i + 1);
    if (rest.starts_with("n") || rest.starts_with("t") || rest.starts_with("r")) {
      bytes += rest[0] == 'n' ? '\n' : rest[0] == 't' ? '\t' : '\r';
      i += 1;
    } else if (rest.size() >= 3 && rest[0] == 'x' && hex(rest[1]) >= 0 && hex(rest[2]) >= 0) {
      bytes += static_cast<char>(hex(rest[1]) * 16 + hex(rest[2]));
      i += 3;
    } else if (rest.size() >= 5 && rest.starts_with("u00") && hex(rest[3]) >= 0 &&
               hex(rest[4]) >= 0) {
      const int code = hex(rest[3]) * 16 + hex(rest[4]);
      bytes += static_cast<char>(0xC0 | (code >> 6));
      bytes += static_cast<char>(0x80 | (code & 0x3F));
      i += 5;
    } else {
      return false;
    }
  }
  return true;
}

// The input read front to back. Texts are cut at a separator byte so that
// a person can write a seed in a text editor: "text\x1Ffind\x1Freplacement".
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  // One byte, 0 when the input is used up.
  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    const auto byte = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return byte;
  }
  // The text up to the next unit separator (0x1F) or to the end.
  std::string Text() {
    const std::size_t cut = rest_.find('\x1F');
    std::string text(rest_.substr(0, cut));
    rest_.remove_prefix(cut == std::string_view::npos ? rest_.size() : cut + 1);
    return text;
  }
  // Everything that is left.
  std::string Rest() {
    std::string text(rest_);
    rest_ = {};
    return text;
  }
  bool Empty() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

}  // namespace velunar::fuzz

#define FUZZ_CHECK(condition, detail)                                                \
  do {                                                                               \
    if (!(condition)) ::velunar::fuzz::Fail(__FILE__, __LINE__, #condition, detail); \
  } while (false)
