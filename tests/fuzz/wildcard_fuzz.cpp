// The two name-pattern languages (the folder listing's and the file
// search's) against a slow reference that tries every way a pattern could
// match, on short names and patterns: both must give the same answer.
// Input: one byte choosing the language, the pattern, 0x1F, the name.
#include <optional>

#include "lib/files/name_pattern.h"
#include "portable/name_letters.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using velunar::files::NamePattern;
using velunar::files::NextCharacter;
using velunar::fuzz::Show;
using velunar::portable::NameSmallLetter;

constexpr std::size_t kLongest = 40;  // bytes of a pattern or a name

// The listing's own kinds: a star before a dot (never takes the name's last
// dot), its "?" (never takes a dot, takes nothing at a dot or the end) and a
// dot before a wildcard or the end (also takes nothing at the end).
struct Token {
  enum Kind { kStar, kAny, kDigit, kList, kCharacter, kNameStar, kNameAny, kNameDot } kind;
  char32_t character = 0;
  bool negated = false;
  std::vector<std::pair<char32_t, char32_t>> ranges;
};

std::vector<char32_t> Characters(std::string_view text) {
  std::vector<char32_t> characters;
  for (std::size_t at = 0; at < text.size();) characters.push_back(NextCharacter(text, at));
  return characters;
}

// One list between "[" and "]": characters and low-high ranges, "!" first
// for the characters outside it; nothing for a falling range.
std::optional<Token> ListToken(const std::vector<char32_t>& list) {
  Token token{Token::kList};
  std::size_t i = 0;
  if (list[0] == '!') token.negated = true, i = 1;
  while (i < list.size()) {
    if (i + 2 < list.size() && list[i + 1] == '-') {
      if (list[i + 2] < list[i]) return std::nullopt;
      token.ranges.emplace_back(list[i], list[i + 2]);
      i += 3;
    } else {
      token.ranges.emplace_back(list[i], list[i]);
      i += 1;
    }
  }
  return token;
}

// The search language (with "#" and lists, exact) or the listing's ("*" and
// "?" only, letter case folded); nothing when the pattern is not well formed.
std::optional<std::vector<Token>> Tokens(std::string_view pattern, bool search) {
  std::vector<Token> tokens;
  for (std::size_t at = 0; at < pattern.size();) {
    const char32_t c = NextCharacter(pattern, at);
    const char next = at < pattern.size() ? pattern[at] : '\0';
    if (!search && c == '*' && next == '.') {
      tokens.push_back({Token::kNameStar});
    } else if (!search && c == '?') {
      tokens.push_back({Token::kNameAny});
    } else if (!search && c == '.' && (next == '?' || next == '*' || at == pattern.size())) {
      tokens.push_back({Token::kNameDot});
    } else if (c == '*') {
      tokens.push_back({Token::kStar});
    } else if (c == '?') {
      tokens.push_back({Token::kAny});
    } else if (!search) {
      tokens.push_back({Token::kCharacter, NameSmallLetter(c)});
    } else if (c == '#') {
      tokens.push_back({Token::kDigit});
    } else if (c != '[') {
      tokens.push_back({Token::kCharacter, c});
    } else {
      const std::size_t close = pattern.find(']', at);
      if (close == std::string_view::npos) return std::nullopt;
      const std::vector<char32_t> list = Characters(pattern.substr(at, close - at));
      at = close + 1;
      if (list.empty()) continue;  // "[]" takes no character
      std::optional<Token> token = ListToken(list);
      if (!token) return std::nullopt;
      tokens.push_back(std::move(*token));
    }
  }
  return tokens;
}

bool Accepts(const Token& token, char32_t c) {
  switch (token.kind) {
    case Token::kAny:
      return true;
    case Token::kDigit:
      return c >= '0' && c <= '9';
    case Token::kCharacter:
      return token.character == c;
    case Token::kList: {
      bool in_list = false;
      for (const auto& [low, high] : token.ranges) in_list = in_list || (low <= c && c <= high);
      return in_list != token.negated;
    }
    case Token::kStar:
    case Token::kNameStar:
    case Token::kNameAny:
    case Token::kNameDot:
      break;
  }
  return false;
}

// Every way: a star takes no character or one more. Answers are kept, so
// each (token, character) pair is tried once.
class Reference {
 public:
  Reference(const std::vector<Token>& tokens, const std::vector<char32_t>& name)
      : tokens_(tokens), name_(name), known_((tokens.size() + 1) * (name.size() + 1), -1) {}
  bool Matches() { return Match(0, 0); }

 private:
  bool Match(std::size_t t, std::size_t n) {
    signed char& known = known_[t * (name_.size() + 1) + n];
    if (known < 0) known = Try(t, n) ? 1 : 0;
    return known == 1;
  }
  bool Try(std::size_t t, std::size_t n) {
    if (t == tokens_.size()) return n == name_.size();
    const bool end = n == name_.size();
    const bool dot = !end && name_[n] == '.';
    switch (tokens_[t].kind) {
      case Token::kStar:
        return Match(t + 1, n) || (!end && Match(t, n + 1));
      case Token::kNameStar:
        return Match(t + 1, n) || (!end && !(dot && LastDot(n)) && Match(t, n + 1));
      case Token::kNameAny:
        return end || dot ? Match(t + 1, n) : Match(t + 1, n + 1);
      case Token::kNameDot:
        return end ? Match(t + 1, n) : dot && Match(t + 1, n + 1);
      default:
        return !end && Accepts(tokens_[t], name_[n]) && Match(t + 1, n + 1);
    }
  }
  bool LastDot(std::size_t n) const {
    for (std::size_t i = n + 1; i < name_.size(); ++i) {
      if (name_[i] == '.') return false;
    }
    return true;
  }

  const std::vector<Token>& tokens_;
  const std::vector<char32_t>& name_;
  std::vector<signed char> known_;
};

bool Match(const std::vector<Token>& tokens, const std::vector<char32_t>& name) {
  return Reference(tokens, name).Matches();
}

// Runs of stars are one star (the same set of names), so the search stays small.
std::vector<Token> SingleStars(std::vector<Token> tokens) {
  std::vector<Token> single;
  for (Token& token : tokens) {
    if (token.kind == Token::kStar && !single.empty() && single.back().kind == Token::kStar) {
      continue;
    }
    single.push_back(std::move(token));
  }
  return single;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velunar::fuzz::Input in(data, size);
  const bool listing = (in.Byte() & 1U) != 0;
  const std::string pattern = in.Text();
  const std::string name = in.Rest();
  if (pattern.size() > kLongest || name.size() > kLongest) return 0;
  const std::string detail = (listing ? "listing " : "search ") + Show(pattern) + " " + Show(name);

  if (listing) {
    const NamePattern compiled = NamePattern::Listing(pattern);
    std::vector<char32_t> characters = Characters(name);
    for (char32_t& c : characters) c = NameSmallLetter(c);
    const std::vector<Token> tokens = SingleStars(*Tokens(pattern, false));
    const bool want = pattern == "*.*" || Match(tokens, characters);
    FUZZ_CHECK(compiled.Matches(name) == want, detail + (want ? " should match" : " should not"));
    if (compiled.MatchesEverything()) FUZZ_CHECK(want, detail);
    return 0;
  }
  const NamePattern compiled = NamePattern::Search(pattern);
  const std::optional<std::vector<Token>> tokens = Tokens(pattern, true);
  const bool want = tokens && Match(SingleStars(*tokens), Characters(name));
  FUZZ_CHECK(compiled.Matches(name) == want, detail + (want ? " should match" : " should not"));
  if (compiled.MatchesEverything()) FUZZ_CHECK(want, detail);
  return 0;
}
