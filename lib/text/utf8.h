// UTF-8 helpers for the text routines: characters (code points) with their byte
// places, the plain Unicode case mapping, and searching with or without
// regard to letter case. Ill-formed bytes count as one character each and are
// kept as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velunar::text {

struct Utf8Char {
  char32_t code;       // U+FFFD for an ill-formed byte
  std::size_t offset;  // where its bytes begin
  std::size_t length;  // how many bytes it has
};

std::vector<Utf8Char> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t code);

// The number of characters of a text.
std::size_t CharCount(std::string_view text);
// Up to `count` characters beginning at the character `first` (counted from 0).
std::string_view CharSlice(std::string_view text, std::size_t first, std::size_t count);

// The plain (simple, not language-aware) case mapping of every character.
std::string PlainLowerCase(std::string_view text);
std::string PlainUpperCase(std::string_view text);
// The simple case folding of every character, for comparing without regard to case.
std::string FoldCase(std::string_view text);

// Byte place of the first occurrence of `needle` at or after byte `from`, or
// npos. Case-insensitive search compares simply case-folded characters, so the
// match can differ from `needle` in length: `match_length` receives its bytes.
// An ill-formed byte matches only the same byte.
std::size_t FindText(std::string_view haystack, std::string_view needle, std::size_t from,
                     bool ignore_case, std::size_t* match_length = nullptr);

// A text decoded and case-folded once, for searching it again and again
// without regard to case: each search costs only the stretch it walks, so
// cutting a long text at every separator stays linear. `Find` answers as
// FindText with `ignore_case` true. The text must outlive this.
class FoldedText {
 public:
  explicit FoldedText(std::string_view text);
  std::size_t Find(std::string_view needle, std::size_t from,
                   std::size_t* match_length = nullptr) const;

 private:
  std::string_view text_;
  std::vector<Utf8Char> chars_;
  std::vector<char32_t> keys_;  // what each character compares as
};

// Removes leading and trailing space characters (not tabs).
std::string_view TrimSpaces(std::string_view text);

}  // namespace velunar::text
