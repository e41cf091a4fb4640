#include "portable/visible_text.h"

#include "portable/utf8.h"

namespace velunar::portable {
namespace {

void AppendEscape(std::string& out, std::string_view introducer, unsigned value) {
  constexpr const char* kDigits = "0123456789abcdef";
  out += introducer;
  out += kDigits[(value >> 4) & 0xFu];
  out += kDigits[value & 0xFu];
}

}  // namespace

std::string VisibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    const std::size_t length = Utf8SequenceAt(text, at, code);
    if (length == 0) {
      // Each byte of an ill-formed sequence on its own, so that the bytes
      // after it are read as what they are.
      AppendEscape(out, "\\x", static_cast<unsigned char>(text[at]));
      ++at;
      continue;
    }
    if (code == U'\n') {
      out += "\\n";
    } else if (code == U'\t') {
      out += "\\t";
    } else if (code == U'\r') {
      out += "\\r";
    } else if (code < 0x20 || code == 0x7F) {
      AppendEscape(out, "\\x", static_cast<unsigned>(code));
    } else if (code >= 0x80 && code <= 0x9F) {
      AppendEscape(out, "\\u00", static_cast<unsigned>(code));
    } else {
      out += text.substr(at, length);
    }
    at += length;
  }
  return out;
}

}  // namespace velunar::portable
