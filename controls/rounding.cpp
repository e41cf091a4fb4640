/*
 * Both functions round with std::nearbyint in the current rounding mode, which by default sends
 * halves to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
 */
#include "controls/rounding.h"

#include <cmath>
#include <limits>

namespace velunar::controls {

bool FitsInt32(double value) {
  if (std::isnan(value)) return false;
  const double rounded = std::nearbyint(value);  // default mode: halves to even
  return rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
         rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::max());
}

std::int32_t RoundToInt32(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);
  // Infinities and huge values saturate here: 3e9 gives 2147483647 and -1e300 gives the 32-bit
  // minimum. Both limits are exact as doubles.
  if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(rounded);
}

}  // namespace velunar::controls
