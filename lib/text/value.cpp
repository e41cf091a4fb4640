/*
 * Builds local date-times from their parts and writes numbers, dates and values as text. TextForm
 * picks the writer by the value's kind and gives none for null, arrays and objects.
 */
#include "lib/text/value.h"

#include <cstdio>

namespace velunar::text {

DateTime MakeDateTime(int year, int month, int day, int hour, int minute, int second) {
  namespace ch = std::chrono;
  const ch::year_month_day first{ch::year{year}, ch::month{static_cast<unsigned>(month)},
                                 ch::day{1}};
  // Days are added to the first of the month, so a day past the month's end rolls over: day 32 of
  // a 31-day month gives the 1st of the next month.
  return DateTime{ch::local_days{first} + ch::days{day - 1},
                  ch::hours{hour} + ch::minutes{minute} + ch::seconds{second}};
}

std::string GeneralNumberText(double number) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15G", number);
  return buffer;
}

std::string DateText(const DateTime& date) {
  namespace ch = std::chrono;
  const ch::year_month_day ymd{date.day};
  char buffer[80];
  std::snprintf(buffer, sizeof buffer, "%02u.%02u.%04d", static_cast<unsigned>(ymd.day()),
                static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()));
  std::string text = buffer;
  const auto seconds = date.time.count();
  if (seconds != 0) {
    std::snprintf(buffer, sizeof buffer, " %02lld:%02lld:%02lld",
                  static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
    text += buffer;
  }
  return text;
}

std::optional<std::string> TextForm(const Value& value) {
  if (value.IsEmpty()) return std::string();
  if (value.IsText()) return value.Text();
  if (value.IsNumber()) return GeneralNumberText(value.Number());
  if (value.IsDate()) return DateText(value.Date());
  return std::nullopt;
}

}  // namespace velunar::text
