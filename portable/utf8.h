// UTF-8 texts: characters (code points) with their byte places, writing a
// character, and trimming blanks. Ill-formed bytes count as one character
// each. Letter case is the system's (platform/letter_case.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velunar::portable {

struct Utf8Char {
  char32_t code;       // U+FFFD for an ill-formed byte
  std::size_t offset;  // where its bytes begin
  std::size_t length;  // how many bytes it has
};

// The length of the well-formed sequence that begins at byte `at` (which
// must lie inside the text), with its code in `code`; 0 for an ill-formed one.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at, char32_t& code);
std::vector<Utf8Char> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t code);

// The number of characters of a text.
std::size_t CharCount(std::string_view text);
// Up to `count` characters beginning at the character `first` (counted from 0).
std::string_view CharSlice(std::string_view text, std::size_t first, std::size_t count);

// The text without the `blanks` characters at either end (by default spaces
// only, not tabs).
std::string_view Trim(std::string_view text, std::string_view blanks = " ");

}  // namespace velunar::portable
