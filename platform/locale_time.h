// The local date and time of the system's clock, to the whole second.
#pragma once

namespace velunar::platform {

struct LocalTime {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;  // 0 to 59 (a leap second reads as 59)
};

LocalTime LocalNow();

}  // namespace velunar::platform
