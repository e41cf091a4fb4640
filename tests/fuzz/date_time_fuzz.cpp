// ParseDate and NormalizeTime: for texts of plain ASCII characters the
// result equals a step-by-step reference of the day-month-year rules; for
// every text the result is a valid date (or the empty value) and a time in
// the hh:mm:ss form, and a result read again gives itself.
// Input: three bytes of "today" (year, month, day), a byte of the current
// time, then the text.
#include <chrono>
#include <stdexcept>

#include "lib/text/date_time.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using velunar::fuzz::Show;
using velunar::text::Value;
namespace chrono = std::chrono;

// Only texts whose every byte is below 0x80 are compared with the reference rules; other texts are
// checked only for a valid result and for reading back as themselves.
bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Trims only the space character, not tabs or other blanks; a text of spaces alone gives the empty
// text.
std::string TrimSpaces(std::string text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The fields of a text cut at ".", as SplitTrimmed cuts it.
std::vector<std::string> Fields(std::string text) {
  // A missing final dot is added, so the last field is pushed too and "1.2" and "1.2." both give
  // {"1", "2"}; the empty text becomes "." and gives {""}, so there is always a fields[0] to read.
  text = TrimSpaces(text);
  if (text.empty() || text.back() != '.') text += '.';
  std::vector<std::string> fields;
  std::string current;
  for (const char c : text) {
    if (c == '.') {
      fields.push_back(TrimSpaces(current));
      current.clear();
    } else {
      current += c;
    }
  }
  return fields;
}

// The number that characters first..first+count-1 (from 1) begin with.
int Number(const std::string& field, std::size_t first, std::size_t count) {
  // A start past the end gives 0, and so does a slice with no leading digit; otherwise leading
  // spaces are skipped and digits are read until a non-digit, so Number("1503", 3, 2) reads "03"
  // and gives 3.
  if (first > field.size()) return 0;
  const std::string part = field.substr(first - 1, count);
  std::size_t at = part.find_first_not_of(' ');
  int number = 0;
  for (; at < part.size() && part[at] >= '0' && part[at] <= '9'; ++at) {
    number = number * 10 + (part[at] - '0');
  }
  return number;
}

std::string ToDots(std::string text, std::string_view separators) {
  for (char& c : text) {
    if (separators.find(c) != std::string_view::npos) c = '.';
  }
  return text;
}

chrono::local_days ReferenceDate(const std::string& typed,
                                 const velunar::platform::LocalTime& today) {
  std::string text = ToDots(TrimSpaces(typed), ", -/");
  std::string single;
  for (const char c : text) {
    // A dot is kept only when the text so far does not end in one, so each run of separators
    // counts as a single dot.
    if (c != '.' || single.empty() || single.back() != '.') single += c;
  }
  if (!single.empty() && single.front() == '.') single.erase(0, 1);
  if (!single.empty() && single.back() == '.') single.pop_back();
  const std::vector<std::string> fields = Fields(single);
  // A single field is read by position: "150324" gives day 15, month 3 (characters 3 and 4) and
  // year 24 (characters 5 to 8), which becomes 2024.
  int day = Number(fields[0], 1, 2);
  if (day == 0) day = today.day;
  day = day >= 32 ? 31 : day;
  int month = fields.size() == 1 ? Number(fields[0], 3, 2) : Number(fields[1], 1, 2);
  if (month == 0) month = today.month;
  month = month > 12 ? 12 : month;
  // Years below 50 fall in the 2000s and 50 to 99 in the 1900s; 100 to 1899 are replaced by
  // today's year, so "1.2.1500" takes the year of "today".
  int year = fields.size() < 3 ? Number(fields.back(), 5, 4) : Number(fields[2], 1, 4);
  if (year < 50) {
    year += 2000;
  } else if (year <= 99) {
    year += 1900;
  } else if (year <= 1899) {
    year = today.year;
  }
  const chrono::year_month_day first{chrono::year(year),
                                     chrono::month(static_cast<unsigned>(month)), chrono::day(1)};
  // The day is added to the first of the month rather than checked, so a day past the month's end
  // runs on into the next month: 31.2.2024 is 1 February plus 30 days, that is 2 March 2024.
  return chrono::local_days(first) + chrono::days(day - 1);
}

// Two digits for 0 to 99 only.
std::string Two(int number) {
  return {static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
}

std::string ReferenceTime(const std::string& typed) {
  std::string text = ToDots(TrimSpaces(typed), ",/-: ");
  std::string pairs;  // each ".." becomes ".", searching on behind it
  for (std::size_t i = 0; i < text.size(); ++i) {
    pairs += text[i];
    // Only one following dot is skipped, so "1...2" becomes "1..2" and leaves an empty middle
    // field that reads as 0.
    if (text[i] == '.' && i + 1 < text.size() && text[i + 1] == '.') ++i;
  }
  if (!pairs.empty() && pairs.front() == '.') pairs.erase(0, 1);
  if (!pairs.empty() && pairs.back() == '.') pairs.pop_back();
  const std::vector<std::string> fields = Fields(pairs);
  // Clamped rather than refused: "1234567" gives hour 12, minute 34, and the second read from
  // "567" is cut to 59.
  const int hour = std::min(Number(fields[0], 1, 2), 23);
  const int minute =
      std::min(fields.size() == 1 ? Number(fields[0], 3, 2) : Number(fields[1], 1, 2), 59);
  const int second =
      std::min(fields.size() < 3 ? Number(fields.back(), 5, 4) : Number(fields[2], 1, 4), 59);
  return Two(hour) + ":" + Two(minute) + ":" + Two(second);
}

bool IsTimeText(const std::string& time) {
  return time.size() == 8 && time[2] == ':' && time[5] == ':' && Number(time, 1, 2) <= 23 &&
         Number(time, 4, 2) <= 59 && Number(time, 7, 2) <= 59 &&
         time.find_first_not_of("0123456789:") == std::string::npos;
}

// Day and month are written with two digits; the year is written without padding.
std::string DateText(chrono::local_days day) {
  const chrono::year_month_day date(day);
  return Two(static_cast<int>(static_cast<unsigned>(date.day()))) + "." +
         Two(static_cast<int>(static_cast<unsigned>(date.month()))) + "." +
         std::to_string(static_cast<int>(date.year()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velunar::fuzz::Input in(data, size);
  velunar::platform::LocalTime now;
  // "Today" stays a valid date: years 1990 to 2049, months 1 to 12, and days only up to 28 so that
  // every month has them.
  now.year = 1990 + in.Byte() % 60;
  now.month = 1 + in.Byte() % 12;
  now.day = 1 + in.Byte() % 28;
  const std::uint8_t moment = in.Byte();
  now.hour = moment % 24;
  now.minute = moment % 60;
  now.second = (moment * 7) % 60;
  // The clock returns the same moment on each call, so the first parse, the read-back and the
  // reference all use one "today".
  const velunar::text::Clock clock = [now] { return now; };
  const std::string text = in.Rest();
  const std::string trimmed = TrimSpaces(text);

  const Value date = velunar::text::ParseDate(Value(text), clock);
  // An empty result must come exactly from a text that is empty once its spaces are trimmed.
  FUZZ_CHECK(date.IsEmpty() == trimmed.empty(), Show(text));
  if (date.IsDate()) {
    const chrono::year_month_day ymd(date.Date().day);
    FUZZ_CHECK(ymd.ok() && ymd.year() >= chrono::year(1900) && ymd.year() <= chrono::year(9999) &&
                   date.Date().time == chrono::seconds(0),
               Show(text) + " -> " + DateText(date.Date().day));
    // "*" is left out of the comparison, since the reference does not treat it as a date.
    if (IsAscii(text) && trimmed != "*") {
      const chrono::local_days want = ReferenceDate(text, now);
      FUZZ_CHECK(date.Date().day == want,
                 Show(text) + " -> " + DateText(date.Date().day) + ", want " + DateText(want));
    }
    // The date written out day first reads back as itself.
    const Value again = velunar::text::ParseDate(Value(DateText(date.Date().day)), clock);
    FUZZ_CHECK(again.IsDate() && again.Date().day == date.Date().day,
               Show(text) + " -> " + DateText(date.Date().day));
  }

  const std::string time = velunar::text::NormalizeTime(Value(text), clock);
  FUZZ_CHECK(time.empty() == trimmed.empty(), Show(text) + " -> " + Show(time));
  if (!time.empty()) {
    FUZZ_CHECK(IsTimeText(time), Show(text) + " -> " + Show(time));
    if (IsAscii(text) && trimmed != "*") {
      FUZZ_CHECK(time == ReferenceTime(text),
                 Show(text) + " -> " + Show(time) + ", want " + Show(ReferenceTime(text)));
    }
    // A normalized time fed back in must come out unchanged.
    FUZZ_CHECK(velunar::text::NormalizeTime(Value(time), clock) == time, Show(time));
  }
  return 0;
}
