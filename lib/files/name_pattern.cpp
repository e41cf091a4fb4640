/*
 * Turns a pattern of either language into a list of steps and matches a name by carrying,
 * character by character, the set of steps that could be reached so far. Listing and Search build
 * the steps (list steps point into the shared ranges_ vector); Matches answers from the nothing
 * and everything flags when set, else runs RunsInWord for short patterns or RunsInSet otherwise.
 * Pattern and name are decoded alike by NextCharacter, so one stray byte compares equal in both.
 */
#include "lib/files/name_pattern.h"

#include <algorithm>
#include <bit>

#include "portable/name_letters.h"
#include "portable/utf8.h"

namespace velunar::files {
namespace {

// A stray byte b becomes kStrayByte + b, so 0xE9 standing alone reads as 0xDCE9.
constexpr char32_t kStrayByte = 0xDC00;

}  // namespace

char32_t NextCharacter(std::string_view text, std::size_t& at) {
  char32_t c = 0;
  const std::size_t length = portable::Utf8SequenceAt(text, at, c);
  // Length 0 means no well-formed sequence starts here; exactly one byte is consumed, so the loop
  // always advances.
  if (length == 0) return kStrayByte + static_cast<unsigned char>(text[at++]);
  at += length;
  return c;
}

// A run of stars is one star: any run of characters, also when its last
// star stands before a dot ("**." matches "a.b").
void NamePattern::AddStar(Kind kind) {
  has_wildcards_ = true;
  // A star after a kStar step is dropped: "a**b" gives three steps, and "**." keeps its first
  // kStar rather than a kNameStar.
  if (!steps_.empty() && steps_.back().kind == Kind::kStar) return;
  steps_.push_back({kind});
}

NamePattern NamePattern::Listing(std::string_view pattern) {
  NamePattern result;
  result.fold_case_ = true;
  for (std::size_t at = 0; at < pattern.size();) {
    const char32_t c = NextCharacter(pattern, at);
    // Only the raw next byte is looked at, since it is compared with ASCII '.', '?' and '*' alone.
    const char next = at < pattern.size() ? pattern[at] : '\0';
    if (c == '*') {
      // "*.txt" gives kNameStar, then a plain '.' step, so the star cannot take the name's last
      // dot.
      result.AddStar(next == '.' ? Kind::kNameStar : Kind::kStar);
    } else if (c == '?') {
      result.has_wildcards_ = true;
      result.steps_.push_back({Kind::kNameAny});
    } else if (c == '.' && (next == '?' || next == '*' || at == pattern.size())) {
      result.steps_.push_back({Kind::kNameDot});
    } else {
      // Pattern characters are folded here, and name characters in the runs, so both sides compare
      // folded.
      result.steps_.push_back({Kind::kCharacter, false, portable::NameSmallLetter(c)});
    }
  }
  // "*", "**" (merged to one step) and the literal "*.*" are the everything patterns.
  result.matches_everything_ =
      pattern == "*.*" || (result.steps_.size() == 1 && result.steps_[0].kind == Kind::kStar);
  return result;
}

NamePattern NamePattern::Search(std::string_view pattern) {
  NamePattern result;
  std::vector<Step>& steps = result.steps_;
  for (std::size_t at = 0; at < pattern.size();) {
    const char32_t c = NextCharacter(pattern, at);
    if (c == '*') {
      result.AddStar(Kind::kStar);
      continue;
    }
    if (c == '?' || c == '#') {
      result.has_wildcards_ = true;
      steps.push_back({c == '?' ? Kind::kAny : Kind::kDigit});
      continue;
    }
    if (c != '[') {
      steps.push_back({Kind::kCharacter, false, c});
      continue;
    }
    result.has_wildcards_ = true;
    // The closing bracket is searched in the raw bytes after "[", and the list is the bytes
    // between.
    const std::size_t close = pattern.find(']', at);
    if (close == std::string_view::npos) return Nothing();
    std::string_view list = pattern.substr(at, close - at);
    at = close + 1;
    // "[]" adds no step, so "a[]b" matches "ab".
    if (list.empty()) continue;  // "[]" takes no character
    Step step{Kind::kList};
    if (list.front() == '!') {
      step.negated = true;
      list.remove_prefix(1);
    }
    step.first = static_cast<std::uint32_t>(result.ranges_.size());
    for (std::size_t i = 0; i < list.size();) {
      const char32_t low = NextCharacter(list, i);
      char32_t high = low;
      // A hyphen between two characters makes a range; at either end it is itself.
      if (i + 1 < list.size() && list[i] == '-') {
        ++i;
        high = NextCharacter(list, i);
        // "[z-a]" falls, so the whole pattern becomes Nothing.
        if (high < low) return Nothing();
      }
      result.ranges_.push_back({low, high});
    }
    // For "[!a-c_]" the step is negated with two ranges, a-c and _-_, starting at the previous
    // ranges_ size.
    step.count = static_cast<std::uint32_t>(result.ranges_.size()) - step.first;
    steps.push_back(step);
  }
  result.matches_everything_ = steps.size() == 1 && steps[0].kind == Kind::kStar;
  return result;
}

// A pattern that is not well formed matches no name.
NamePattern NamePattern::Nothing() {
  NamePattern result;
  result.matches_nothing_ = true;
  return result;
}

// last_dot says whether c is the name's last dot, which only kNameStar refuses.
bool NamePattern::Accepts(const Step& step, char32_t c, bool last_dot) const {
  switch (step.kind) {
    case Kind::kStar:
    case Kind::kAny:
      return true;
    case Kind::kDigit:
      return c >= '0' && c <= '9';
    case Kind::kCharacter:
      return step.character == c;
    case Kind::kList: {
      const auto begin = ranges_.begin() + step.first;
      const bool in_list = std::any_of(begin, begin + step.count, [c](const Range& range) {
        return range.low <= c && c <= range.high;
      });
      // A negated list flips the answer: '_' against "[!a-c]" is not in the list, so it is
      // accepted.
      return in_list != step.negated;
    }
    case Kind::kNameStar:
      return !last_dot;
    case Kind::kNameAny:
      return c != '.';
    case Kind::kNameDot:
      return c == '.';
  }
  return false;
}

// A kNameAny is passed over before a dot or at the end, which is how "a?.txt" matches "a.txt"; a
// kNameDot only at the end.
bool NamePattern::Passable(const Step& step, char32_t c, bool at_end) {
  switch (step.kind) {
    case Kind::kStar:
    case Kind::kNameStar:
      return true;
    case Kind::kNameAny:
      return at_end || c == '.';
    case Kind::kNameDot:
      return at_end;
    default:
      return false;
  }
}

// live[i]: the first i steps can match what has been read so far. Stars
// stay live as they take a character; a step that may be passed over
// carries liveness to the step after it.
bool NamePattern::RunsInSet(std::string_view name) const {
  const std::size_t end = steps_.size();
  // Without a dot this is npos, so no position is flagged as the last dot.
  const std::size_t last_dot = name.rfind('.');
  std::vector<char> live(end + 1, 0);
  std::vector<char> next(end + 1, 0);
  const auto pass = [this, end](std::vector<char>& states, char32_t c, bool at_end) {
    for (std::size_t i = 0; i < end; ++i) {
      // Rising i lets one pass carry liveness along a whole run of passable steps.
      if (states[i] && Passable(steps_[i], c, at_end)) states[i + 1] = 1;
    }
  };
  live[0] = 1;
  for (std::size_t at = 0; at < name.size();) {
    // The byte offset is compared before NextCharacter moves it past the character.
    const bool last = at == last_dot;
    char32_t c = NextCharacter(name, at);
    if (fold_case_) c = portable::NameSmallLetter(c);
    pass(live, c, false);
    std::fill(next.begin(), next.end(), 0);
    bool any = false;
    for (std::size_t i = 0; i < end; ++i) {
      if (!live[i] || !Accepts(steps_[i], c, last)) continue;
      const bool stays = steps_[i].kind == Kind::kStar || steps_[i].kind == Kind::kNameStar;
      // A star keeps its own state; every other step hands liveness to the step after it.
      next[stays ? i : i + 1] = 1, any = true;
    }
    // With no live step left no later character can revive one, so the walk stops early.
    if (!any) return false;
    live.swap(next);
  }
  // At the end every passable step is passed, with c unused.
  pass(live, 0, true);
  return live[end] != 0;
}

// The same walk with the set of live steps as the bits of one word, for
// patterns of fewer than 64 steps: no allocation, a few instructions a step.
bool NamePattern::RunsInWord(std::string_view name) const {
  std::uint64_t stars = 0;
  std::uint64_t any_steps = 0;
  std::uint64_t dot_steps = 0;
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (steps_[i].kind == Kind::kStar || steps_[i].kind == Kind::kNameStar) stars |= bit;
    if (steps_[i].kind == Kind::kNameAny) any_steps |= bit;
    if (steps_[i].kind == Kind::kNameDot) dot_steps |= bit;
  }
  // The accept bit sits just past the last step; under 64 steps it still fits in the word.
  const std::uint64_t accept = std::uint64_t{1} << steps_.size();
  // Passes over the passable steps, a run of "?" one by one.
  const auto pass = [](std::uint64_t live, std::uint64_t passable) {
    // Each round moves one step further, so k passable steps take k rounds: live 0b1 with passable
    // 0b11 becomes 0b11, then 0b111, then stops.
    for (std::uint64_t more = (live & passable) << 1; (more & ~live) != 0;
         more = (live & passable) << 1) {
      live |= more;
    }
    return live;
  };
  const std::size_t last_dot = name.rfind('.');
  std::uint64_t live = 1;
  for (std::size_t at = 0; at < name.size();) {
    const bool last = at == last_dot;
    char32_t c = NextCharacter(name, at);
    if (fold_case_) c = portable::NameSmallLetter(c);
    // Before a character only stars may be passed, and kNameAny steps only when the character is a
    // dot, as Passable decides.
    live = pass(live, stars | (c == '.' ? any_steps : 0));
    std::uint64_t next = 0;
    // The accept bit is masked off, since no step follows it; rest &= rest - 1 clears the lowest
    // set bit each turn.
    for (std::uint64_t rest = live & (accept - 1); rest != 0; rest &= rest - 1) {
      const auto i = static_cast<std::size_t>(std::countr_zero(rest));
      if (!Accepts(steps_[i], c, last)) continue;
      // Stars keep bit i; other steps set bit i + 1 (2 << i).
      next |= (stars >> i & 1U) != 0 ? std::uint64_t{1} << i : std::uint64_t{2} << i;
    }
    if (next == 0) return false;
    live = next;
  }
  // At the end stars, kNameAny and kNameDot steps may all be passed over.
  live = pass(live, stars | any_steps | dot_steps);
  return (live & accept) != 0;
}

bool NamePattern::Matches(std::string_view name) const {
  if (matches_nothing_) return false;
  if (matches_everything_) return true;
  // RunsInWord needs bit steps_.size() to fit in 64 bits.
  return steps_.size() < 64 ? RunsInWord(name) : RunsInSet(name);
}

}  // namespace velunar::files
