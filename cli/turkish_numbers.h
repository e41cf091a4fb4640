// Numbers, sizes, rates and durations written the Turkish way, for the
// summary and the bar: "1.234 dosya", "2,3 GB", "28,4 MB/sn", "1 dk 05 sn".
// Sizes count in steps of 1024, as the file managers of both systems do.
#pragma once

#include <cstdint>
#include <string>

namespace velunar::cli {

// A whole number with "." between each three digits: 1234567 -> "1.234.567".
std::string GroupedNumber(std::uint64_t value);

// The unit that a size is written in: 0 "bayt", 1 "KB", 2 "MB", 3 "GB", 4 "TB".
int SizeUnit(std::uint64_t bytes);
// `bytes` in `unit`, without the unit's name: whole bytes grouped
// ("1.000"), any larger unit with one decimal after a comma ("2,3").
std::string SizeIn(std::uint64_t bytes, int unit);
const char* SizeUnitName(int unit);
// `bytes` in its own unit: "512 bayt", "2,3 GB".
std::string SizeText(std::uint64_t bytes);
// `bytes` moved in `millis` milliseconds, per second: "28,4 MB/sn"; empty
// when no time passed.
std::string RateText(std::uint64_t bytes, std::int64_t millis);
// A duration: "0,4 sn" and "12,3 sn" below a minute, "4 dk 05 sn" below an
// hour, "1 sa 02 dk" above.
std::string DurationText(std::int64_t millis);

}  // namespace velunar::cli
