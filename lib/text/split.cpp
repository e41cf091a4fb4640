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
  if (find.empty()) return std::string(text);
  if (!skip_replacement && replacement.find(find) != std::string_view::npos) {
    throw std::invalid_argument("ReplaceText: the replacement holds the text to find");
  }
  // The result is built up in a new string, so a replacement of another
  // length never moves the rest of the text.
  std::string result;
  result.reserve(text.size());
  std::size_t read = 0;  // where the text not yet copied begins
  bool replaced = false;
  for (;;) {
    if (!skip_replacement && replaced) {
      // The search goes on where the replacement now stands. The replacement
      // does not hold `find`, so a new occurrence there begins in its last
      // find.size() - 1 bytes and ends in the text that follows.
      const std::size_t keep = std::min(replacement.size(), find.size() - 1);
      const std::size_t tail = result.size() - keep;
      std::string window = result.substr(tail);
      window.append(text.substr(read, find.size() - 1));
      const std::size_t at = window.find(find);
      if (at != std::string::npos) {
        result.resize(tail + at);
        result.append(replacement);
        read += find.size() - (keep - at);
        continue;
      }
    }
    const std::size_t at = text.find(find, read);
    if (at == std::string_view::npos) break;
    result.append(text.substr(read, at - read));
    result.append(replacement);
    read = at + find.size();
    replaced = true;
  }
  result.append(text.substr(read));
  return result;
}

void SplitTrimmed(std::string_view text, std::vector<std::string>& pieces,
                  std::string_view separator, std::int32_t trim_mode, std::int32_t& count) {
  std::string work(portable::Trim(text));
  // Only a separator of exactly one character can equal a character.
  const bool usable = portable::CharCount(separator) == 1;
  if (!usable || !work.ends_with(separator)) work += separator;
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
  const FoldedText folded(ignore_case ? std::string_view(work) : std::string_view());
  Array result;
  std::size_t start = 0;  // byte place where the current piece begins
  for (std::size_t i = 0;; ++i) {
    std::size_t length = 0;
    const std::size_t at =
        ignore_case ? folded.Find(sep, start, &length) : FindText(work, sep, start, false, &length);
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
  if (separator_in_front && !work.starts_with(separator)) work.insert(0, separator);
  if (separator_at_end && !work.ends_with(separator)) work += separator;
  const FoldedText folded(work);
  std::vector<std::string> found;
  std::size_t length = 0;
  std::size_t first = folded.Find(separator, 0, &length);
  while (first != std::string::npos) {
    const std::size_t begin = first + length;
    const std::size_t next = folded.Find(separator, begin, &length);
    if (next == std::string::npos) break;
    found.push_back(work.substr(begin, next - begin));
    first = next;
  }
  const auto count = static_cast<std::int32_t>(found.size());
  if (count > 0) pieces = std::move(found);
  return count;
}

}  // namespace velunar::text
