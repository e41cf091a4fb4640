// Searching a UTF-8 text character by character, with or without regard to
// letter case, in time linear in the text searched and the text to find.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "portable/utf8.h"

namespace velunar::text {

// The character that begins at byte `at` (inside the text): a well-formed
// sequence, or one ill-formed byte.
portable::Utf8Char CharacterAt(std::string_view text, std::size_t at);
// Whether a character begins (or the text ends) at byte `at`.
bool IsCharacterBoundary(std::string_view text, std::size_t at);
// Whether the text ends (begins) with these characters, compared exactly
// character by character: "ç" does not end with the byte "\xA7".
bool EndsWithText(std::string_view text, std::string_view tail);
bool StartsWithText(std::string_view text, std::string_view head);

// What one character compares as: its code. An ill-formed byte compares as
// its own byte value placed above the Unicode range, so it equals only the
// same byte (not every other ill-formed byte, not a real U+FFFD, and never a
// byte inside a character: "\xA7" is not found in "ç").
char32_t SearchKey(std::string_view text, const portable::Utf8Char& c);
// What each character of a text compares as: exactly, its own key; without
// regard to case, the key of the character in the text's Turkish lower case
// that stands in its place ("I" as "ı", "İ" as "i"). `offsets`, when given,
// receives where each character begins.
std::vector<char32_t> SearchKeys(std::string_view text, bool ignore_case,
                                 std::vector<std::size_t>* offsets = nullptr);

// A text to find, prepared once (Knuth-Morris-Pratt over its characters): a
// search never looks at a character of the searched text twice, however
// long the text to find is and however much of it repeats.
class TextPattern {
 public:
  TextPattern(std::string_view needle, bool ignore_case);

  // Its number of characters.
  std::size_t Length() const { return keys_.size(); }
  bool IgnoresCase() const { return ignore_case_; }
  // Feeding the searched text one character at a time: `state` is how many
  // of the pattern's first characters end at the last one fed (0 to begin
  // with); the result is that number after `key`. Length() is a whole match.
  std::size_t Next(std::size_t state, char32_t key) const;
  // The state after feeding the characters of `text` from state 0; `found`
  // tells whether a whole match ended anywhere on the way.
  std::size_t Feed(std::string_view text, bool& found) const;

 private:
  std::vector<char32_t> keys_;
  std::vector<std::size_t> fallback_;  // for each prefix, its longest proper border
  bool ignore_case_;
};

// A text decoded (and lower-cased, when asked) once, for searching it again
// and again: each search costs only the stretch it walks, so cutting a long
// text at every separator stays linear. The text must outlive this.
class SearchableText {
 public:
  SearchableText(std::string_view text, bool ignore_case);

  // Byte place of the first occurrence at or after byte `from`, or npos;
  // `match_length` receives its bytes, which can differ from the needle's
  // when case is ignored. A place inside a character searches as FindText
  // does, from a fresh decoding.
  std::size_t Find(const TextPattern& pattern, std::size_t from,
                   std::size_t* match_length = nullptr) const;
  std::size_t Find(std::string_view needle, std::size_t from,
                   std::size_t* match_length = nullptr) const;

 private:
  std::string_view text_;
  bool ignore_case_;
  std::vector<std::size_t> offsets_;  // where each character begins, then the text's end
  std::vector<char32_t> keys_;        // what each character compares as
};

// Byte place of the first occurrence of `needle` at or after byte `from`, or
// npos, compared character by character. `match_length` receives its bytes.
// The text is decoded from `from` on, so a place inside a character reads its
// remaining bytes as ill-formed ones.
std::size_t FindText(std::string_view haystack, std::string_view needle, std::size_t from,
                     bool ignore_case, std::size_t* match_length = nullptr);

}  // namespace velunar::text
