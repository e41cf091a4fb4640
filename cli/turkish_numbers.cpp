/*
 * Turns byte counts, rates and durations into the Turkish text of the summary and the bar.
 * SizeUnit picks a unit, SizeIn writes the figure in it, and SizeText and RateText join the figure
 * and the name from kUnits. Sizes are rounded in whole-number arithmetic through Tenths, so the
 * chosen unit and the written figure always agree.
 */
#include "cli/turkish_numbers.h"

#include <array>
#include <cstdio>

namespace velunar::cli {
namespace {

constexpr std::array<const char*, 5> kUnits = {"bayt", "KB", "MB", "GB", "TB"};

// Tenths of `scale`, rounded, without overflow for any 64-bit size.
std::uint64_t Tenths(std::uint64_t bytes, std::uint64_t scale) {
  // Quotient and remainder are scaled apart so bytes is never multiplied by 10. For 2560 bytes in
  // KB: 2*10 + (512*10+512)/1024 = 20+5 = 25 tenths, written "2,5".
  return bytes / scale * 10 + ((bytes % scale) * 10 + scale / 2) / scale;
}

std::uint64_t Scale(int unit) {
  std::uint64_t scale = 1;
  // The largest unit, 4, gives 1024^4, far inside 64 bits.
  for (int i = 0; i < unit; ++i) scale *= 1024;
  return scale;
}

std::string TwoDigits(std::int64_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", static_cast<int>(value));
  return text;
}

}  // namespace

std::string GroupedNumber(std::uint64_t value) {
  std::string digits = std::to_string(value);
  // The dots go in from the right, so the earlier digits keep their positions: 1234567 becomes
  // "1234.567" and then "1.234.567".
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ".");
  return digits;
}

// The unit in which the figure, rounded to a tenth, stays below 1024: 1023,96
// KB is written 1,0 MB.
int SizeUnit(std::uint64_t bytes) {
  if (bytes < 1024) return 0;
  int unit = 1;
  while (unit + 1 < static_cast<int>(kUnits.size()) && Tenths(bytes, Scale(unit)) >= 10240) ++unit;
  return unit;
}

std::string SizeIn(std::uint64_t bytes, int unit) {
  if (unit <= 0) return GroupedNumber(bytes);
  const std::uint64_t tenths = Tenths(bytes, Scale(unit));
  return GroupedNumber(tenths / 10) + "," + std::to_string(tenths % 10);
}

const char* SizeUnitName(int unit) {
  // at() throws std::out_of_range for a unit outside 0..4.
  return kUnits.at(static_cast<std::size_t>(unit));
}

std::string SizeText(std::uint64_t bytes) {
  const int unit = SizeUnit(bytes);
  return SizeIn(bytes, unit) + " " + SizeUnitName(unit);
}

std::string RateText(std::uint64_t bytes, std::int64_t millis) {
  if (millis <= 0) return {};
  const auto ms = static_cast<std::uint64_t>(millis);
  // bytes*1000/ms is split the same way to avoid overflow: 3000 bytes in 2000 ms gives 1000+500 =
  // 1500 per second, "1,5 KB/sn".
  return SizeText(bytes / ms * 1000 + bytes % ms * 1000 / ms) + "/sn";
}

std::string DurationText(std::int64_t millis) {
  if (millis < 0) millis = 0;
  // From 59950 ms the tenths would round to "60,0 sn", so the minute form takes over there.
  if (millis < 59950) {
    const std::int64_t tenths = (millis + 50) / 100;
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " sn";
  }
  const std::int64_t seconds = (millis + 500) / 1000;
  if (seconds < 3600) return std::to_string(seconds / 60) + " dk " + TwoDigits(seconds % 60) + " sn";
  // Whole minutes are rounded to the nearest: 3690 s gives (3690+30)/60 = 62, "1 sa 02 dk".
  const std::int64_t minutes = (seconds + 30) / 60;
  return std::to_string(minutes / 60) + " sa " + TwoDigits(minutes % 60) + " dk";
}

}  // namespace velunar::cli
