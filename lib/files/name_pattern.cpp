#include "lib/files/name_pattern.h"

#include <algorithm>
#include <bit>

#include "portable/utf8.h"

namespace velunar::files {
namespace {

constexpr char32_t kStrayByte = 0xDC00;

}  // namespace

char32_t NextCharacter(std::string_view text, std::size_t& at) {
  char32_t c = 0;
  const std::size_t length = portable::Utf8SequenceAt(text, at, c);
  if (length == 0) return kStrayByte + static_cast<unsigned char>(text[at++]);
  at += length;
  return c;
}

// The pairs of capital and small letter that the listing matches alike: Latin
// up to Latin Extended-A (not the micro sign, whose capital is Greek), Greek
// and Cyrillic capitals. İ and ı belong to no pair.
char32_t FoldCase(char32_t c) {
  const bool paired =
      (c <= 0x17E && c != 0xB5) || (c >= 0x391 && c <= 0x3A9) || (c >= 0x400 && c <= 0x42F);
  return paired ? portable::FoldCase(c) : c;
}

// A run of stars is one star, which the matcher relies on.
void NamePattern::AddStar(std::vector<Step>& steps) {
  has_wildcards_ = true;
  if (steps.empty() || steps.back().kind != Kind::kStar) steps.push_back({Kind::kStar});
}

NamePattern NamePattern::Listing(std::string_view pattern) {
  NamePattern result;
  result.fold_case_ = true;
  std::vector<Step> steps;
  for (std::size_t at = 0; at < pattern.size();) {
    const char32_t c = NextCharacter(pattern, at);
    if (c == '*') {
      result.AddStar(steps);
    } else if (c == '?') {
      result.has_wildcards_ = true;
      steps.push_back({Kind::kAny});
    } else {
      steps.push_back({Kind::kCharacter, false, FoldCase(c)});
    }
  }
  result.alternatives_.push_back(steps);
  // "name.*" also matches "name": the tail may stand for no extension at all.
  if (steps.size() >= 2 && steps.back().kind == Kind::kStar &&
      steps[steps.size() - 2].kind == Kind::kCharacter &&
      steps[steps.size() - 2].character == '.') {
    steps.resize(steps.size() - 2);
    result.alternatives_.push_back(steps);
  }
  result.matches_everything_ = std::any_of(
      result.alternatives_.begin(), result.alternatives_.end(),
      [](const std::vector<Step>& s) { return s.size() == 1 && s[0].kind == Kind::kStar; });
  return result;
}

NamePattern NamePattern::Search(std::string_view pattern) {
  NamePattern result;
  std::vector<Step> steps;
  for (std::size_t at = 0; at < pattern.size();) {
    const char32_t c = NextCharacter(pattern, at);
    if (c == '*') {
      result.AddStar(steps);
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
    const std::size_t close = pattern.find(']', at);
    if (close == std::string_view::npos) return {};  // not well formed: matches nothing
    std::string_view list = pattern.substr(at, close - at);
    at = close + 1;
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
        if (high < low) return {};
      }
      result.ranges_.push_back({low, high});
    }
    step.count = static_cast<std::uint32_t>(result.ranges_.size()) - step.first;
    steps.push_back(step);
  }
  result.alternatives_.push_back(std::move(steps));
  const auto& only = result.alternatives_.front();
  result.matches_everything_ = only.size() == 1 && only[0].kind == Kind::kStar;
  return result;
}

bool NamePattern::Accepts(const Step& step, char32_t c) const {
  switch (step.kind) {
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
      return in_list != step.negated;
    }
    case Kind::kStar:
      break;
  }
  return false;
}

bool NamePattern::Runs(const std::vector<Step>& steps, std::string_view name) const {
  if (steps.size() < 64) return RunsInWord(steps, name);
  // live[i]: the first i steps can match what has been read so far. A star
  // may always be passed over, so it carries liveness to the step after it.
  const std::size_t end = steps.size();
  std::vector<char> live(end + 1, 0);
  std::vector<char> next(end + 1, 0);
  const auto pass_stars = [&steps, end](std::vector<char>& states) {
    for (std::size_t i = 0; i < end; ++i) {
      if (states[i] && steps[i].kind == Kind::kStar) states[i + 1] = 1;
    }
  };
  live[0] = 1;
  pass_stars(live);
  for (std::size_t at = 0; at < name.size();) {
    char32_t c = NextCharacter(name, at);
    if (fold_case_) c = FoldCase(c);
    std::fill(next.begin(), next.end(), 0);
    bool any = false;
    for (std::size_t i = 0; i < end; ++i) {
      if (!live[i]) continue;
      if (steps[i].kind == Kind::kStar) {
        next[i] = 1, any = true;
      } else if (Accepts(steps[i], c)) {
        next[i + 1] = 1, any = true;
      }
    }
    if (!any) return false;
    pass_stars(next);
    live.swap(next);
  }
  return live[end] != 0;
}

// The same walk with the set of live steps as the bits of one word, for
// patterns of fewer than 64 steps: no allocation, a few instructions a step.
bool NamePattern::RunsInWord(const std::vector<Step>& steps, std::string_view name) const {
  std::uint64_t stars = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].kind == Kind::kStar) stars |= std::uint64_t{1} << i;
  }
  const std::uint64_t accept = std::uint64_t{1} << steps.size();
  // Stars never follow one another, so one shift passes over all of them.
  const auto pass_stars = [stars](std::uint64_t live) { return live | ((live & stars) << 1); };
  std::uint64_t live = pass_stars(1);
  for (std::size_t at = 0; at < name.size();) {
    char32_t c = NextCharacter(name, at);
    if (fold_case_) c = FoldCase(c);
    std::uint64_t next = live & stars;
    for (std::uint64_t rest = live & ~stars & (accept - 1); rest != 0; rest &= rest - 1) {
      const auto i = static_cast<std::size_t>(std::countr_zero(rest));
      if (Accepts(steps[i], c)) next |= std::uint64_t{2} << i;
    }
    if (next == 0) return false;
    live = pass_stars(next);
  }
  return (live & accept) != 0;
}

bool NamePattern::Matches(std::string_view name) const {
  if (matches_everything_) return true;
  return std::any_of(alternatives_.begin(), alternatives_.end(),
                     [this, name](const std::vector<Step>& steps) { return Runs(steps, name); });
}

}  // namespace velunar::files
