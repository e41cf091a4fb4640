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
  // The folder listing's own rules, as on Windows: "*" is any run of
  // characters, "?" exactly one, letter case is ignored, and a pattern that
  // ends in ".*" also matches the name without that tail, so "*.*" matches
  // every name, also names without a dot.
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
  enum class Kind : std::uint8_t { kStar, kAny, kDigit, kList, kCharacter };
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

  bool Accepts(const Step& step, char32_t c) const;
  bool Runs(const std::vector<Step>& steps, std::string_view name) const;
  bool RunsInWord(const std::vector<Step>& steps, std::string_view name) const;
  void AddStar(std::vector<Step>& steps);

  // One or two alternatives; the name matches when one of them does.
  std::vector<std::vector<Step>> alternatives_;
  std::vector<Range> ranges_;
  bool fold_case_ = false;
  bool matches_everything_ = false;
  bool has_wildcards_ = false;
};

// The next character of a UTF-8 text, moving `at` past it. A byte that does
// not begin a well-formed character stands for itself as one of the code
// points U+DC80 to U+DCFF, which no well-formed text holds.
char32_t NextCharacter(std::string_view text, std::size_t& at);

// The letter case that the listing ignores: Latin letters (ASCII, Latin-1 and
// Latin Extended-A, Turkish Ç Ğ Ö Ş Ü among them), Greek and Cyrillic are
// folded to small letters. Dotted İ and dotless ı stay themselves, as in the
// file systems' own case tables, which know no language.
char32_t FoldCase(char32_t c);

}  // namespace velunar::files
