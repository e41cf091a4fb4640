// Dates and times as a user types them, in day-month-year order and with
// whatever separators came to hand: 25.12.2005, 25/12/05, 251205; 14:30,
// 14.30.15, 1430. "*" means the present moment.
#pragma once

#include <functional>
#include <string>

#include "lib/text/value.h"
#include "platform/locale_time.h"

namespace velunar::text {

// Where "today" and "now" come from; tests give a fixed moment.
using Clock = std::function<platform::LocalTime()>;

// The date that the value's text describes: a missing day or month is taken
// from today, every part is brought into its range, a day beyond the month's
// end carries into the next month. The empty value for an empty or blank text
// and for null; throws std::invalid_argument for a value without a text form
// (an array or an object).
Value ParseDate(const Value& value, const Clock& now = Clock(platform::LocalNow));

// The time of day of a date value, or the one that the value's text describes,
// as hh:mm:ss with every part brought into its range; a missing part is 0.
// The empty text for an empty or blank text. Throws std::invalid_argument for
// null ("invalid use of null") and for a value without a text form.
std::string NormalizeTime(const Value& value, const Clock& now = Clock(platform::LocalNow));

}  // namespace velunar::text
