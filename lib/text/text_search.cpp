/*
 * Searches UTF-8 text character by character. CharacterAt and SearchKey turn each character into a
 * comparison key, and SearchKeys does this for a whole text, optionally through its Turkish lower
 * case. TextPattern builds the Knuth-Morris-Pratt fallback table over a needle's keys and advances
 * a match state one key at a time. SearchableText decodes its text once into keys and character
 * offsets, then runs that state machine from any character; FindText wraps both for a single
 * search.
 */
#include "lib/text/text_search.h"

#include <algorithm>

#include "platform/letter_case.h"

namespace velunar::text {

portable::Utf8Char CharacterAt(std::string_view text, std::size_t at) {
  char32_t code = 0;
  const std::size_t length = portable::Utf8SequenceAt(text, at, code);
  // A length of 0 marks an ill-formed byte, which becomes U+FFFD spanning just that byte, so
  // decoding always advances by at least one byte.
  return length == 0 ? portable::Utf8Char{0xFFFD, at, 1} : portable::Utf8Char{code, at, length};
}

bool IsCharacterBoundary(std::string_view text, std::size_t at) {
  // Only a well-formed sequence spans several bytes, and its first byte is
  // never inside another character.
  for (std::size_t back = 1; back <= 3 && back <= at && at < text.size(); ++back) {
    // Example: with a two-byte character at bytes 4 and 5, asking about byte 5 looks back one
    // byte, finds a sequence of length 2, which is more than 1, and answers false.
    if (CharacterAt(text, at - back).length > back) return false;
  }
  return true;
}

bool EndsWithText(std::string_view text, std::string_view tail) {
  return text.ends_with(tail) && IsCharacterBoundary(text, text.size() - tail.size());
}

bool StartsWithText(std::string_view text, std::string_view head) {
  return text.starts_with(head) && IsCharacterBoundary(text, head.size());
}

char32_t SearchKey(std::string_view text, const portable::Utf8Char& c) {
  if (c.code == 0xFFFD && c.length == 1) {
    return 0x110000 + static_cast<unsigned char>(text[c.offset]);
  }
  return c.code;
}

std::vector<char32_t> SearchKeys(std::string_view text, bool ignore_case,
                                 std::vector<std::size_t>* offsets) {
  std::vector<char32_t> keys;
  keys.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const portable::Utf8Char c = CharacterAt(text, at);
    if (offsets != nullptr) offsets->push_back(at);
    keys.push_back(SearchKey(text, c));
    at += c.length;
  }
  if (ignore_case) {
    // One character for one: the lower case has a character in each place.
    const std::string lower = platform::TurkishLowerCase(text);
    std::size_t at = 0;
    for (char32_t& key : keys) {
      if (at >= lower.size()) break;
      const portable::Utf8Char c = CharacterAt(lower, at);
      key = SearchKey(lower, c);
      at += c.length;
    }
  }
  return keys;
}

TextPattern::TextPattern(std::string_view needle, bool ignore_case)
    : keys_(SearchKeys(needle, ignore_case)), ignore_case_(ignore_case) {
  fallback_.assign(keys_.size() + 1, 0);
  std::size_t border = 0;
  for (std::size_t i = 1; i < keys_.size(); ++i) {
    while (border > 0 && keys_[i] != keys_[border]) border = fallback_[border];
    if (keys_[i] == keys_[border]) ++border;
    // Example: the keys a a b give the fallback table 0 0 1 0, since the prefix "aa" has the
    // border "a" and "aab" has none.
    fallback_[i + 1] = border;
  }
}

std::size_t TextPattern::Next(std::size_t state, char32_t key) const {
  // After a whole match the state first drops to the match's longest border, so overlapping
  // occurrences are found: pattern "aa" reports matches ending at the second and the third
  // character of "aaa".
  if (state == keys_.size()) state = fallback_[state];
  while (state > 0 && keys_[state] != key) state = fallback_[state];
  // keys_[state] is read even at state 0, so this is only called on a non-empty pattern; Feed and
  // Find return before calling it when Length() is 0.
  return keys_[state] == key ? state + 1 : 0;
}

std::size_t TextPattern::Feed(std::string_view text, bool& found) const {
  std::size_t state = 0;
  found = keys_.empty();
  if (found) return state;
  for (const char32_t key : SearchKeys(text, ignore_case_)) {
    state = Next(state, key);
    found = found || state == keys_.size();
  }
  return state;
}

SearchableText::SearchableText(std::string_view text, bool ignore_case)
    : text_(text), ignore_case_(ignore_case) {
  offsets_.reserve(text.size() + 1);
  keys_ = SearchKeys(text, ignore_case, &offsets_);
  offsets_.push_back(text.size());
}

std::size_t SearchableText::Find(const TextPattern& pattern, std::size_t from,
                                 std::size_t* match_length) const {
  if (match_length != nullptr) *match_length = 0;
  if (from > text_.size()) return std::string_view::npos;
  if (pattern.Length() == 0) return from;
  const auto first = std::lower_bound(offsets_.begin(), offsets_.end(), from);
  if (*first != from) {
    const std::size_t at =
        SearchableText(text_.substr(from), ignore_case_).Find(pattern, 0, match_length);
    return at == std::string_view::npos ? at : from + at;
  }
  std::size_t state = 0;
  for (auto i = static_cast<std::size_t>(first - offsets_.begin()); i < keys_.size(); ++i) {
    state = pattern.Next(state, keys_[i]);
    if (state < pattern.Length()) continue;
    // Example: finding "ab" in "cab" completes at character 2, so the match begins at offsets_[1],
    // byte 1, and spans offsets_[3] - 1 = 2 bytes.
    const std::size_t begin = offsets_[i + 1 - pattern.Length()];
    if (match_length != nullptr) *match_length = offsets_[i + 1] - begin;
    return begin;
  }
  return std::string_view::npos;
}

std::size_t SearchableText::Find(std::string_view needle, std::size_t from,
                                 std::size_t* match_length) const {
  return Find(TextPattern(needle, ignore_case_), from, match_length);
}

std::size_t FindText(std::string_view haystack, std::string_view needle, std::size_t from,
                     bool ignore_case, std::size_t* match_length) {
  if (match_length != nullptr) *match_length = 0;
  if (from > haystack.size()) return std::string_view::npos;
  const std::size_t at = SearchableText(haystack.substr(from), ignore_case)
                             .Find(TextPattern(needle, ignore_case), 0, match_length);
  return at == std::string_view::npos ? at : from + at;
}

}  // namespace velunar::text
