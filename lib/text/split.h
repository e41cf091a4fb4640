// Replacing every occurrence of a text, and three ways of cutting a text into
// pieces at a separator. Texts are UTF-8; "character" means a code point.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/text/value.h"

namespace velunar::text {

// Replaces every occurrence of `find` (exact comparison). With
// `skip_replacement` false the search resumes where the replacement now stands,
// so occurrences formed by a replacement are replaced too ("..." -> "." for
// ".." -> "."). An empty `find` leaves the text as it is; with
// `skip_replacement` false a replacement that holds `find` would never end and
// throws std::invalid_argument.
std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement,
                        bool skip_replacement);

// Trimming of the pieces that SplitTrimmed stores.
enum TrimMode : std::int32_t { kTrimLeading = 1, kTrimTrailing = 2, kTrimBoth = 3 };

// Cuts the space-trimmed text at every `separator` character into `pieces`;
// every separator closes a piece. `count` receives the number of pieces. A
// separator of other than one character never matches: count 0, one empty
// element.
void SplitTrimmed(std::string_view text, std::vector<std::string>& pieces,
                  std::string_view separator, std::int32_t trim_mode, std::int32_t& count);

// Cuts the text at `separator` (empty value or empty text: one space) into a
// new array held by the result: the pieces in order, then the rest after the
// last separator, which is empty unless `limit` (2 or more) stopped the
// cutting early. `compare` 1 ignores letter case, anything else is exact.
Value SplitText(std::string_view text, const Value& separator = Value(), std::int32_t limit = -1,
                std::int32_t compare = 0);

// Stores in `pieces` the texts that stand between two separators (found
// without regard to case), optionally after putting a separator at the front
// and at the end. Returns their number; with none, `pieces` is left as it was.
std::int32_t SplitBetween(std::string_view text, std::vector<std::string>& pieces,
                          std::string_view separator, bool separator_in_front,
                          bool separator_at_end);

}  // namespace velunar::text
