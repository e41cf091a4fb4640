/*
 * Takes the local time from GetLocalTime and copies its fields, dropping the milliseconds.
 */
#include <windows.h>

#include "platform/locale_time.h"

namespace velunar::platform {

LocalTime LocalNow() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return LocalTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

}  // namespace velunar::platform
