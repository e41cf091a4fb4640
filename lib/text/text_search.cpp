#include "lib/text/text_search.h"

#include <algorithm>

namespace velunar::text {
namespace {

using portable::Utf8Char;

// What a character compares as without regard to case: its simple case
// folding. An ill-formed byte compares as its own byte value placed above the
// Unicode range, so it equals only the same byte (not every other ill-formed
// byte, and not a real U+FFFD).
char32_t SearchKey(std::string_view text, const Utf8Char& c) {
  if (c.code == 0xFFFD && c.length == 1) {
    return 0x110000 + static_cast<unsigned char>(text[c.offset]);
  }
  return portable::FoldCase(c.code);
}

}  // namespace

std::size_t FindText(std::string_view haystack, std::string_view needle, std::size_t from,
                     bool ignore_case, std::size_t* match_length) {
  if (match_length != nullptr) *match_length = needle.size();
  if (from > haystack.size()) return std::string_view::npos;
  if (!ignore_case) return haystack.find(needle, from);
  if (needle.empty()) return from;
  // Decoded from `from` on, so a place inside a character reads its remaining
  // bytes as ill-formed ones.
  const std::size_t at = FoldedText(haystack.substr(from)).Find(needle, 0, match_length);
  return at == std::string_view::npos ? at : from + at;
}

FoldedText::FoldedText(std::string_view text) : text_(text), chars_(portable::DecodeUtf8(text)) {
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
  if (from < text_.size() && (first == chars_.end() || first->offset != from)) {
    return FindText(text_, needle, from, true, match_length);
  }
  std::vector<char32_t> wanted;
  for (const Utf8Char& c : portable::DecodeUtf8(needle)) wanted.push_back(SearchKey(needle, c));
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

}  // namespace velunar::text
