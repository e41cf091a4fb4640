// Searching a UTF-8 text with or without regard to letter case.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "portable/utf8.h"

namespace velunar::text {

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
  std::vector<portable::Utf8Char> chars_;
  std::vector<char32_t> keys_;  // what each character compares as
};

}  // namespace velunar::text
