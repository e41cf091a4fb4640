#include "lib/text/split.h"

#include <algorithm>
#include <stdexcept>

#include "lib/text/text_search.h"
#include "portable/utf8.h"

namespace velunar::text {
namespace {

std::string Trimmed(std::string_view piece, std::int32_t trim_mode) {
  std::size_t first = 0;
  std::size_t end = piece.size();
  if (trim_mode == kTrimLeading || trim_mode == kTrimBoth) {
    while (first < end && piece[first] == ' ') ++first;
  }
  if (trim_mode == kTrimTrailing || trim_mode == kTrimBoth) {
    while (end > first && piece[end - 1] == ' ') --end;
  }
  return std::string(piece.substr(first, end - first));
}

}  // namespace

std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement,
                        bool skip_replacement) {
  const TextPattern pattern(find, false);
  if (pattern.Length() == 0) return std::string(text);
  // One pass over the text's characters. After a replacement the search
  // goes on behind it (state 0), or with `skip_replacement` false at its
  // start, so its own characters count: the state after feeding them, worked
  // out at the first occurrence.
  std::size_t resume = 0;
  bool resume_known = skip_replacement;
  std::string result;
  std::size_t copied = 0;  // the text before this byte is in `result` or replaced
  std::size_t state = 0;
  for (std::size_t at = 0; at < text.size();) {
    const portable::Utf8Char c = CharacterAt(text, at);
    at += c.length;
    state = pattern.Next(state, SearchKey(text, c));
    if (state < pattern.Length()) continue;
    if (!resume_known) {
      bool endless = false;
      resume = pattern.Feed(replacement, endless);
      if (endless) {
        throw std::invalid_argument("ReplaceText: the replacement holds the text to find");
      }
      resume_known = true;
    }
    // Exact matches have the bytes of `find`; the part of them that is not
    // in the text since `copied` stands at the end of the last replacement.
    const std::size_t in_text = std::min(find.size(), at - copied);
    if (result.empty()) result.reserve(text.size());
    result.append(text.substr(copied, at - in_text - copied));
    result.resize(result.size() - (find.size() - in_text));
    result.append(replacement);
    copied = at;
    state = resume;
  }
  if (copied == 0) return std::string(text);
  result.append(text.substr(copied));
  return result;
}

void SplitTrimmed(std::string_view text, std::vector<std::string>& pieces,
                  std::string_view separator, std::int32_t trim_mode, std::int32_t& count) {
  std::string work(portable::Trim(text));
  // Only a separator of exactly one character can equal a character.
  const bool usable = portable::CharCount(separator) == 1;
  if (!usable || !EndsWithText(work, separator)) work += separator;
  pieces.assign(1, std::string());
  count = 0;
  if (!usable) return;
  std::string current;
  for (const portable::Utf8Char& c : portable::DecodeUtf8(work)) {
    const std::string_view character(work.data() + c.offset, c.length);
    if (character != separator) {
      current += character;
      continue;
    }
    pieces.back() = Trimmed(current, trim_mode);
    current.clear();
    ++count;
    pieces.emplace_back();
  }
  if (count > 0) pieces.resize(static_cast<std::size_t>(count));
}

Value SplitText(std::string_view text, const Value& separator, std::int32_t limit,
                std::int32_t compare) {
  std::string sep = TextForm(separator).value_or(std::string());
  if (sep.empty()) sep = " ";
  const bool ignore_case = compare == 1;
  const std::string work = std::string(text) + sep;
  const SearchableText searchable(work, ignore_case);
  const TextPattern pattern(sep, ignore_case);
  Array result;
  std::size_t start = 0;  // byte place where the current piece begins
  for (std::size_t i = 0;; ++i) {
    std::size_t length = 0;
    const std::size_t at = searchable.Find(pattern, start, &length);
    if (at == std::string::npos) break;
    result.emplace_back(work.substr(start, at - start));
    start = at + length;
    if (limit >= 0 && static_cast<std::size_t>(limit) == i + 2) break;
  }
  // The rest after the last separator found, stored once.
  result.emplace_back(result.empty() ? std::string(text) : work.substr(start));
  return Value(std::move(result));
}

std::int32_t SplitBetween(std::string_view text, std::vector<std::string>& pieces,
                          std::string_view separator, bool separator_in_front,
                          bool separator_at_end) {
  if (separator.empty()) return 0;
  std::string work(text);
  if (separator_in_front && !StartsWithText(work, separator)) work.insert(0, separator);
  if (separator_at_end && !EndsWithText(work, separator)) work += separator;
  const SearchableText searchable(work, true);
  const TextPattern pattern(separator, true);
  std::vector<std::string> found;
  std::size_t length = 0;
  std::size_t first = searchable.Find(pattern, 0, &length);
  while (first != std::string::npos) {
    const std::size_t begin = first + length;
    const std::size_t next = searchable.Find(pattern, begin, &length);
    if (next == std::string::npos) break;
    found.push_back(work.substr(begin, next - begin));
    first = next;
  }
  const auto count = static_cast<std::int32_t>(found.size());
  if (count > 0) pieces = std::move(found);
  return count;
}

}  // namespace velunar::text
