// ReplaceText, SplitTrimmed, SplitText, SplitBetween and ReadNumberAfterKey
// against plain, slow reference forms of what their comments promise.
// Input: one byte choosing the routine and its flags, then texts separated
// by 0x1F.
#include <cmath>
#include <stdexcept>

#include "lib/text/key_number.h"
#include "lib/text/split.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using velunar::fuzz::Input;
using velunar::fuzz::Show;

// Searching again where the replacement now stands (skip false) or behind it.
std::string ReferenceReplace(std::string text, const std::string& find, const std::string& with,
                             bool skip) {
  // An empty text to find returns the text unchanged; without this return the loop would find the
  // empty string at every position and never end.
  if (find.empty()) return text;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(find, from)) != std::string::npos;) {
    // Each pass rebuilds the whole text around the first occurrence found at or after from, so the
    // loop costs time proportional to the text for every replacement.
    text = text.substr(0, at) + with + text.substr(at + find.size());
    // With skip the next search starts after the inserted replacement, so its bytes are never
    // searched again. Without skip it starts where the replacement begins, so replacing "aa" by
    // "a" in "aaa" gives "a", while skip gives "aa". When the replacement holds the text to find
    // and skip is false, this loop never ends, which is why CheckReplace handles that case before
    // calling it.
    from = skip ? at + with.size() : at;
  }
  return text;
}

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

bool IsAsciiNonLetter(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // (byte | 0x20) folds ASCII capitals onto small letters, and the unsigned subtraction wraps
    // bytes below 'a' to large values, so one comparison catches exactly 'a'..'z'. For example 'G'
    // gives 'g' - 'a' = 6, which is rejected, while '[' gives '{' - 'a' = 26, which is kept.
    if (byte >= 0x80 || (byte | 0x20U) - 'a' < 26U) return false;
  }
  return true;
}

// Only the ' ' character is removed, not tabs or other white space, and only from the ends that
// are asked for.
std::string TrimSpaces(std::string_view text, bool leading, bool trailing) {
  while (leading && !text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (trailing && !text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// n pieces give n-1 separators, and an empty list gives an empty string, so joining undoes a split
// at that separator.
std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) joined += separator;
    joined += pieces[i];
  }
  return joined;
}

std::string ShowAll(const std::vector<std::string>& pieces) {
  std::string shown;
  for (const std::string& piece : pieces) shown += Show(piece) + " ";
  return shown;
}

void CheckReplace(Input& in, bool skip) {
  const std::string text = in.Text();
  const std::string find = in.Text();
  const std::string with = in.Rest();
  const std::string detail = Show(text) + " " + Show(find) + " -> " + Show(with);
  // Texts are searched character by character: where bytes could stand for
  // another cut into characters than the text's, the plain byte search of
  // the reference does not serve.
  const bool aligned =
      IsAscii(find) ||
      (velunar::fuzz::IsUtf8(text) && velunar::fuzz::IsUtf8(find) && velunar::fuzz::IsUtf8(with));
  // For texts the reference cannot model, the only check is that ReplaceText returns or throws
  // std::invalid_argument. Any other exception or a crash still fails the run.
  if (!aligned) {
    try {
      (void)velunar::text::ReplaceText(text, find, with, skip);
    } catch (const std::invalid_argument&) {
    }
    return;
  }
  // A replacement that holds the text to find would never end once it met
  // an occurrence: that throws.
  if (!skip && !find.empty() && with.find(find) != std::string::npos) {
    std::string got;
    bool thrown = false;
    try {
      got = velunar::text::ReplaceText(text, find, with, false);
    } catch (const std::invalid_argument&) {
      thrown = true;
    }
    // The looping case passes if the call throws, or if the text holds no occurrence and the
    // result is the text unchanged. An occurrence that went through without a throw fails.
    FUZZ_CHECK(thrown || (text.find(find) == std::string::npos && got == text), detail);
    return;
  }
  const std::string got = velunar::text::ReplaceText(text, find, with, skip);
  const std::string want = ReferenceReplace(text, find, with, skip);
  FUZZ_CHECK(got == want, detail + "\ngot  " + Show(got) + "\nwant " + Show(want));
}

// One ASCII separator: every separator closes a piece of the trimmed text.
void CheckSplitTrimmed(Input& in, std::uint8_t flags) {
  const std::string separator = in.Text();
  const std::string text = in.Rest();
  // Bit 0 of the flags trims leading spaces from each piece and bit 1 trims trailing spaces, which
  // is how the reference applies them at the piece trim below.
  const auto trim_mode = static_cast<std::int32_t>(flags & 3U);
  // Both outputs start with values no correct call leaves behind. The pieces comparison then
  // proves the "stale" entry was replaced, and the count check proves count was written.
  std::vector<std::string> pieces{"stale"};
  std::int32_t count = -1;
  velunar::text::SplitTrimmed(text, pieces, separator, trim_mode, count);
  const std::string detail = Show(text) + " at " + Show(separator) + " -> " + ShowAll(pieces);
  FUZZ_CHECK(!pieces.empty(), detail);
  if (separator.size() != 1 || static_cast<unsigned char>(separator[0]) >= 0x80) {
    // A separator that is empty or has two or more ASCII non-letter bytes must give a count of
    // zero and exactly one empty piece. Separators that are a single non-ASCII byte, or that hold
    // letters or non-ASCII bytes, are not checked.
    if (separator.size() != 1 && IsAsciiNonLetter(separator)) {  // never one character
      FUZZ_CHECK(count == 0 && pieces.size() == 1 && pieces[0].empty(), detail);
    }
    return;
  }
  // The whole text is trimmed at both ends before splitting, whatever trim_mode says. trim_mode
  // only governs the trimming of each piece.
  std::string work = TrimSpaces(text, true, true);
  // A closing separator is added only when one is missing, so a trailing separator never yields an
  // extra empty piece. For example " a,b " and "a,b," both give "a", "b", and an empty text gives
  // one empty piece.
  if (work.empty() || work.back() != separator[0]) work += separator;
  std::vector<std::string> want;
  std::string current;
  for (const char c : work) {
    if (c != separator[0]) {
      current += c;
      continue;
    }
    want.push_back(TrimSpaces(current, trim_mode & 1, trim_mode & 2));
    current.clear();
  }
  FUZZ_CHECK(count == static_cast<std::int32_t>(want.size()), detail);
  FUZZ_CHECK(pieces == want, detail + "\nwant " + ShowAll(want));
}

// Without a limit: the pieces, then the empty rest. The pieces and the rest
// joined at the separator give the text with the separator appended.
void CheckSplitText(Input& in, std::uint8_t flags) {
  // The separator is not const because an empty one is replaced by a space for the reference,
  // after SplitText has been given it as it was.
  std::string separator = in.Text();
  const std::string limit_text = in.Text();
  const std::string text = in.Rest();
  // An empty limit text means no limit (-1). Otherwise the first byte modulo 8 gives a limit from
  // 0 to 7.
  const std::int32_t limit =
      limit_text.empty() ? -1 : static_cast<unsigned char>(limit_text[0]) % 8;
  const std::int32_t compare = flags & 1U;
  const velunar::text::Value result =
      velunar::text::SplitText(text, velunar::text::Value(separator), limit, compare);
  FUZZ_CHECK(result.IsArray(), Show(text));
  std::vector<std::string> pieces;
  for (const velunar::text::Value& item : result.Items()) {
    FUZZ_CHECK(item.IsText(), Show(text));
    pieces.push_back(item.Text());
  }
  if (separator.empty()) separator = " ";
  const std::string detail = Show(text) + " at " + Show(separator) + " limit " +
                             std::to_string(limit) + " -> " + ShowAll(pieces);
  // Only a single ASCII non-letter separator is compared with the reference, so the compare flag
  // cannot change the answer there.
  if (separator.size() != 1 || !IsAsciiNonLetter(separator)) return;  // not settled
  std::vector<std::string> want;
  // Appending the separator closes the last piece, so without a limit the final rest comes out
  // empty.
  const std::string work = text + separator;
  std::size_t start = 0;
  for (std::size_t at; (at = work.find(separator[0], start)) != std::string::npos;) {
    want.push_back(work.substr(start, at - start));
    start = at + 1;
    // A limit of 2 or more stops after limit-1 pieces, and the rest keeps the remaining
    // separators. For example "a,b,c" with limit 2 gives "a" and "b,c,". Limits 0, 1 and -1 never
    // stop the loop.
    if (limit >= 2 && static_cast<std::size_t>(limit) == want.size() + 1) break;
  }
  want.push_back(work.substr(start));
  FUZZ_CHECK(pieces == want, detail + "\nwant " + ShowAll(want));
  // The pieces joined again must give back the text plus the separator, whatever the limit.
  FUZZ_CHECK(Join(pieces, separator) == work, detail);
}

// The texts between two separators, in order; none leaves the array alone.
void CheckSplitBetween(Input& in, std::uint8_t flags) {
  const std::string separator = in.Text();
  const std::string text = in.Rest();
  // Bit 0 of the flags adds the separator in front when it is missing, and bit 1 adds it at the
  // end.
  const bool in_front = (flags & 1U) != 0;
  const bool at_end = (flags & 2U) != 0;
  std::vector<std::string> pieces{"stale"};
  const std::int32_t count = velunar::text::SplitBetween(text, pieces, separator, in_front, at_end);
  const std::string detail = Show(text) + " at " + Show(separator) + " -> " + ShowAll(pieces);
  // The count must never be negative, for any separator, even those the reference does not model.
  FUZZ_CHECK(count >= 0, detail);
  if (separator.empty() || !IsAsciiNonLetter(separator)) return;
  std::string work = text;
  if (in_front && !work.starts_with(separator)) work = separator + work;
  if (at_end && !work.ends_with(separator)) work += separator;
  std::vector<std::string> want;
  std::size_t first = work.find(separator);
  while (first != std::string::npos) {
    const std::size_t begin = first + separator.size();
    const std::size_t next = work.find(separator, begin);
    if (next == std::string::npos) break;
    want.push_back(work.substr(begin, next - begin));
    // Each closing separator also opens the next piece, so adjacent separators give empty pieces
    // and a last piece without a closing separator is dropped. For example ",a,,b" gives "a" and
    // "", a count of 2.
    first = next;
  }
  FUZZ_CHECK(count == static_cast<std::int32_t>(want.size()), detail);
  // When no piece stands between two separators, the array must still hold its initial "stale"
  // entry untouched.
  if (want.empty()) want = {"stale"};
  FUZZ_CHECK(pieces == want, detail + "\nwant " + ShowAll(want));
}

// The number stands in the nine characters from the space after "=": at
// most eight digits, so it is never beyond 99 999 999 either way.
void CheckNumberAfterKey(Input& in) {
  const std::string name = in.Text();
  const std::string key = in.Text();
  const std::string text = in.Rest();
  const std::string detail = Show(name) + " " + Show(key) + " in " + Show(text);
  const std::string quoted = "\"" + name + "\"";
  // number stays 0 when the call throws, so the range check below holds in that case too.
  std::int32_t number = 0;
  bool thrown = false;
  try {
    number = velunar::text::ReadNumberAfterKey(name, key, text);
  } catch (const std::invalid_argument&) {
    thrown = true;
  }
  // When the quoted name has no letters, the call must throw exactly when the text does not
  // contain the quoted name.
  if (IsAsciiNonLetter(quoted))
    FUZZ_CHECK(thrown == (text.find(quoted) == std::string::npos), detail);
  FUZZ_CHECK(number >= -99'999'999 && number <= 99'999'999,
             detail + " -> " + std::to_string(number));
  // "Name" Key = <space><digits>: the digits it reads are the first eight.
  const std::size_t named = text.find(quoted);
  const std::string assignment = " " + key + " = ";
  if (!thrown && IsAsciiNonLetter(quoted) && IsAsciiNonLetter(assignment) &&
      named != std::string::npos) {
    // The assignment is searched at or after the first occurrence of the quoted name, not before
    // it.
    const std::size_t at = text.find(assignment, named);
    if (at == std::string::npos) {
      // A name with no assignment after it must read as zero.
      FUZZ_CHECK(number == 0, detail);
      return;
    }
    std::size_t digits = at + assignment.size();
    std::int64_t want = 0;
    std::size_t read = 0;
    // At most eight digits are taken. For example "123456789" reads 12345678.
    while (digits < text.size() && read < 8 && text[digits] >= '0' && text[digits] <= '9') {
      want = want * 10 + (text[digits++] - '0');
      ++read;
    }
    // The digits count as plain only when at least one was read and they end at the end of the
    // text, a space, a semicolon, or the eighth digit. Any other follower leaves the result
    // unchecked.
    const bool plain = read > 0 && (digits == text.size() || read == 8 || text[digits] == ' ' ||
                                    text[digits] == ';');
    if (plain) FUZZ_CHECK(number == want, detail + " -> " + std::to_string(number));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  const std::uint8_t choice = in.Byte();
  // choice % 6 picks the routine, with 0 and 1 both choosing replacement. Bits 3 and up become the
  // flags: for example choice 10 gives 10 % 6 = 4, SplitBetween, and flags 10 >> 3 = 1, which adds
  // a separator in front. For replacement, bit 3 alone selects skip.
  switch (choice % 6) {
    case 0:
    case 1:
      CheckReplace(in, (choice & 8U) != 0);
      break;
    case 2:
      CheckSplitTrimmed(in, static_cast<std::uint8_t>(choice >> 3));
      break;
    case 3:
      CheckSplitText(in, static_cast<std::uint8_t>(choice >> 3));
      break;
    case 4:
      CheckSplitBetween(in, static_cast<std::uint8_t>(choice >> 3));
      break;
    default:
      CheckNumberAfterKey(in);
      break;
  }
  // Failures are reported through FUZZ_CHECK, so the function always returns 0.
  return 0;
}
