/*
 * Decodes, encodes and case-maps UTF-8 using ICU's character functions. SequenceAt validates one
 * sequence. DecodeUtf8 turns a text into characters with their byte places, and treats each
 * rejected byte as one U+FFFD. Counting, slicing, case mapping and case-folded search all work
 * from that list. FoldedText keeps a text's folded keys so that repeated searches skip the
 * decoding; FindText hands case-insensitive searches to it, and FoldedText hands a start inside a
 * character back to FindText.
 */
#include "lib/text/utf8.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace velunar::text {
namespace {

// The length of a well-formed sequence at `at`, or 0 for an ill-formed one.
std::size_t SequenceAt(std::string_view text, std::size_t at, char32_t& code) {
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
  // A sequence cut off by the end of the text counts as ill-formed, so only its lead byte is
  // consumed and decoding resumes at the next byte.
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    value = (value << 6) | (byte(i) & 0x3Fu);
  }
  // Rejects overlong forms, values past U+10FFFF and surrogates; for example, E0 80 80 assembles
  // 0, which is below 0x800, so it is ill-formed.
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  code = value;
  return length;
}

template <typename Map>
std::string MapCase(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  for (const Utf8Char& c : DecodeUtf8(text)) {
    // U+FFFD, whether from a lone ill-formed byte or a real one, is copied as its original bytes,
    // so ill-formed input survives unchanged.
    if (c.code == 0xFFFD) {
      out.append(text.substr(c.offset, c.length));
    } else {
      // Mapped characters are re-encoded, so the output can differ in byte length from the input.
      AppendUtf8(out, static_cast<char32_t>(map(static_cast<UChar32>(c.code))));
    }
  }
  return out;
}

// What a character compares as without regard to case: its simple case
// folding. An ill-formed byte compares as its own byte value placed above the
// Unicode range, so it equals only the same byte (not every other ill-formed
// byte, and not a real U+FFFD).
char32_t SearchKey(std::string_view text, const Utf8Char& c) {
  if (c.code == 0xFFFD && c.length == 1) {
    return 0x110000 + static_cast<unsigned char>(text[c.offset]);
  }
  return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c.code), U_FOLD_CASE_DEFAULT));
}

}  // namespace

std::vector<Utf8Char> DecodeUtf8(std::string_view text) {
  std::vector<Utf8Char> chars;
  chars.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t code = 0;
    std::size_t length = SequenceAt(text, at, code);
    // A rejected sequence yields one U+FFFD for its lead byte only, and the next byte is tried as
    // a new start.
    if (length == 0) code = 0xFFFD, length = 1;
    chars.push_back({code, at, length});
    at += length;
  }
  return chars;
}

void AppendUtf8(std::string& out, char32_t code) {
  const auto put = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  // Example: 0xE7 takes the two-byte branch, giving 0xC0 | 3 = 0xC3 and then 0x80 | 0x27 = 0xA7.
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
  // Example: in "abc", first 1 with count 5 clamps last to 2, giving "bc".
  const std::size_t last = std::min(chars.size(), first + count) - 1;
  const std::size_t begin = chars[first].offset;
  return text.substr(begin, chars[last].offset + chars[last].length - begin);
}

std::string PlainLowerCase(std::string_view text) {
  return MapCase(text, u_tolower);
}
std::string PlainUpperCase(std::string_view text) {
  return MapCase(text, u_toupper);
}

std::string FoldCase(std::string_view text) {
  return MapCase(text, [](UChar32 c) { return u_foldCase(c, U_FOLD_CASE_DEFAULT); });
}

std::size_t FindText(std::string_view haystack, std::string_view needle, std::size_t from,
                     bool ignore_case, std::size_t* match_length) {
  if (match_length != nullptr) *match_length = needle.size();
  if (from > haystack.size()) return std::string_view::npos;
  // Exact search compares bytes with std::string_view::find, so a match has exactly the needle's
  // length.
  if (!ignore_case) return haystack.find(needle, from);
  if (needle.empty()) return from;
  // Decoded from `from` on, so a place inside a character reads its remaining
  // bytes as ill-formed ones.
  const std::size_t at = FoldedText(haystack.substr(from)).Find(needle, 0, match_length);
  return at == std::string_view::npos ? at : from + at;
}

FoldedText::FoldedText(std::string_view text) : text_(text), chars_(DecodeUtf8(text)) {
  keys_.reserve(chars_.size());
  for (const Utf8Char& c : chars_) keys_.push_back(SearchKey(text_, c));
}

std::size_t FoldedText::Find(std::string_view needle, std::size_t from,
                             std::size_t* match_length) const {
  if (match_length != nullptr) *match_length = needle.size();
  if (from > text_.size()) return std::string_view::npos;
  if (needle.empty()) return from;
  // The first character at or after `from`; a place inside a character
  // searches as FindText does, from a fresh decoding.
  const auto first =
      std::lower_bound(chars_.begin(), chars_.end(), from,
                       [](const Utf8Char& c, std::size_t place) { return c.offset < place; });
  // At the very end of the text no character starts, but no fresh decoding is needed: the loop
  // below finds nothing and returns npos.
  if (from < text_.size() && (first == chars_.end() || first->offset != from)) {
    // FindText decodes from `from`, so that place begins a character there and this branch is not
    // taken a second time.
    return FindText(text_, needle, from, true, match_length);
  }
  std::vector<char32_t> wanted;
  for (const Utf8Char& c : DecodeUtf8(needle)) wanted.push_back(SearchKey(needle, c));
  const auto begin = static_cast<std::size_t>(first - chars_.begin());
  for (std::size_t start = begin; start + wanted.size() <= keys_.size(); ++start) {
    std::size_t i = 0;
    while (i < wanted.size() && keys_[start + i] == wanted[i]) ++i;
    if (i < wanted.size()) continue;
    const Utf8Char& last = chars_[start + wanted.size() - 1];
    if (match_length != nullptr) *match_length = last.offset + last.length - chars_[start].offset;
    return chars_[start].offset;
  }
  return std::string_view::npos;
}

std::string_view TrimSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // A text of spaces only gives an empty view; tabs and other blanks stay in place.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace velunar::text
