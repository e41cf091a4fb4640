// Name patterns, matched over the UTF-8 characters of a name by following
// every way the pattern could match at once, so that the time is at most the
// name's length times the pattern's length: a pattern such as "*a*a*a*b"
// never backtracks.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace velunar::files {

class NamePattern {
 public:
  // The folder listing's own rules, as on Windows, letter case ignored as
  // names ignore it (portable/name_letters.h: İ and ı pair with no letter):
  // - "*" is any run of characters; before a "." it stops short of the
  //   name's last dot, so "*." matches the names without an extension
  //   ("README", "noext.") and "*.*" matches every name;
  // - "?" is one character other than a dot, and where the name has a dot
  //   or has ended a run of "?" may match nothing ("a?.txt" matches "a.txt",
  //   "??" matches "a");
  // - a "." before "?", "*" or at the end also matches the end of the name
  //   ("abc.*" matches "abc").
  static NamePattern Listing(std::string_view pattern);

  // The file search's language, exact and case-sensitive: "?" one
  // character, "*" any run, "#" one digit 0-9, "[list]" one character of the
  // list (ranges as "A-Z"), "[!list]" one character not in it. A hyphen at the
  // start or end of a list stands for itself; "[]" matches nothing and takes
  // no character. A pattern with an unclosed "[" or a falling range such as
  // "[z-a]" is not well formed and matches no name.
  static NamePattern Search(std::string_view pattern);

  bool Matches(std::string_view name) const;
  // Whether the pattern matches every name (so the caller may skip asking).
  bool MatchesEverything() const { return matches_everything_; }
  bool HasWildcards() const { return has_wildcards_; }

 private:
  // kStar and kAny as the search language has them; kNameStar, kNameAny and
  // kNameDot are the listing's "*" before a dot, "?" and "." before a
  // wildcard or at the end.
  enum class Kind : std::uint8_t {
    kStar,
    kAny,
    kDigit,
    kList,
    kCharacter,
    kNameStar,
    kNameAny,
    kNameDot
  };
  struct Step {
    Kind kind;
    bool negated = false;     // kList: a character outside the list
    char32_t character = 0;   // kCharacter
    std::uint32_t first = 0;  // kList: its ranges in ranges_[first, first + count)
    std::uint32_t count = 0;
  };
  struct Range {
    char32_t low;
    char32_t high;
  };

  // What the step does with the next character, or (`at_end`) at the end of
  // the name: take it, and whether it may be passed over without taking any.
  bool Accepts(const Step& step, char32_t c, bool last_dot) const;
  static bool Passable(const Step& step, char32_t c, bool at_end);
  bool RunsInSet(std::string_view name) const;
  bool RunsInWord(std::string_view name) const;
  void AddStar(Kind kind);

  static NamePattern Nothing();

  std::vector<Step> steps_;
  bool matches_nothing_ = false;
  std::vector<Range> ranges_;
  bool fold_case_ = false;
  bool matches_everything_ = false;
  bool has_wildcards_ = false;
};

// The next character of a UTF-8 text, moving `at` past it. A byte that does
// not begin a well-formed character stands for itself as one of the code
// points U+DC80 to U+DCFF, which no well-formed text holds.
char32_t NextCharacter(std::string_view text, std::size_t& at);

}  // namespace velunar::files
