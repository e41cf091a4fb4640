#include "lib/text/date_time.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "lib/text/number_reading.h"
#include "lib/text/split.h"
#include "portable/utf8.h"

namespace velunar::text {
namespace {

std::string TextOf(const Value& value) {
  std::optional<std::string> text = TextForm(value);
  if (!text) throw std::invalid_argument("The value has no text form");
  return std::string(portable::Trim(*text));
}

// The number that `count` characters of the field, from character `first`
// (counted from 1) on, begin with.
int FieldNumber(const std::string& field, std::size_t first, std::size_t count) {
  return static_cast<int>(ReadLeadingDigits(portable::CharSlice(field, first - 1, count)));
}

struct Fields {
  std::vector<std::string> items;
  std::int32_t count = 0;

  explicit Fields(const std::string& text) { SplitTrimmed(text, items, ".", kTrimBoth, count); }
  const std::string& operator[](std::size_t i) const { return items[i]; }
  // Day or hour: the first two characters of field 1.
  int First() const { return FieldNumber(items[0], 1, 2); }
  // Month or minute: characters 3 and 4 of a lone field, else the start of field 2.
  int Second() const {
    return count == 1 ? FieldNumber(items[0], 3, 2) : FieldNumber(items[1], 1, 2);
  }
  // Year or second: characters 5 to 8 of the last of fewer than three fields,
  // else the first four characters of field 3.
  int Third() const {
    return count < 3 ? FieldNumber(items.back(), 5, 4) : FieldNumber(items[2], 1, 4);
  }
};

std::string TimeText(int hour, int minute, int second) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hour, minute, second);
  return buffer;
}

std::string SeparatorsToDots(std::string text, const char* const* separators) {
  for (; *separators != nullptr; ++separators) text = ReplaceText(text, *separators, ".", true);
  return text;
}

}  // namespace

Value ParseDate(const Value& value, const Clock& now) {
  if (value.IsNull()) return Value();
  std::string text = TextOf(value);
  if (text.empty()) return Value();
  const platform::LocalTime today = now();
  if (text == "*") return Value(MakeDateTime(today.year, today.month, today.day));

  static constexpr const char* kSeparators[] = {",", "/", "-", " ", nullptr};
  text = ReplaceText(SeparatorsToDots(text, kSeparators), "..", ".", false);
  // Drops a "." at either end.
  text = ReplaceText(portable::Trim(ReplaceText(text, ".", " ", true)), " ", ".", true);
  const Fields fields(text);

  int day = fields.First();
  if (day == 0) day = today.day;
  day = day >= 32 ? 31 : (day <= 0 ? 1 : day);
  int month = fields.Second();
  if (month == 0) month = today.month;
  month = month > 12 ? 12 : (month <= 0 ? 1 : month);
  int year = fields.Third();
  if (year < 50) {
    year += 2000;
  } else if (year <= 99) {
    year += 1900;
  } else if (year <= 1899) {
    year = today.year;
  } else if (year > 9999) {
    year = 9999;
  }
  return Value(MakeDateTime(year, month, day));
}

std::string NormalizeTime(const Value& value, const Clock& now) {
  if (value.IsNull()) throw std::invalid_argument("Invalid use of null");
  std::string text;
  if (value.IsDate()) {
    const auto seconds = static_cast<int>(value.Date().time.count());
    text = TimeText(seconds / 3600, seconds / 60 % 60, seconds % 60);
  } else {
    text = TextOf(value);
  }
  if (text.empty()) return {};
  if (text == "*") {
    const platform::LocalTime moment = now();
    return TimeText(moment.hour, moment.minute, moment.second);
  }

  static constexpr const char* kSeparators[] = {",", "/", "-", ":", " ", nullptr};
  // Pairs become one dot; a longer run of separators leaves an empty field.
  text = ReplaceText(SeparatorsToDots(text, kSeparators), "..", ".", true);
  if (text.starts_with('.')) text.erase(0, 1);
  if (text.ends_with('.')) text.pop_back();
  const Fields fields(text);

  const int hour = std::min(fields.First(), 23);
  const int minute = std::min(fields.Second(), 59);
  const int second = std::min(fields.Third(), 59);
  return TimeText(hour, minute, second);
}

}  // namespace velunar::text
