/*
 * Reads the system clock and breaks it into local fields, using UTC when localtime_r fails; a leap
 * second of 60 reads as 59.
 */
#include <time.h>

#include <algorithm>

#include "platform/locale_time.h"

namespace velunar::platform {

LocalTime LocalNow() {
  const time_t now = time(nullptr);
  struct tm parts {};
  if (localtime_r(&now, &parts) == nullptr) gmtime_r(&now, &parts);
  return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                   parts.tm_hour,        parts.tm_min,     std::min(parts.tm_sec, 59)};
}

}  // namespace velunar::platform
