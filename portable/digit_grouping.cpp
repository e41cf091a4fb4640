#include "portable/digit_grouping.h"

#include <climits>

namespace velunar::portable {

std::string GroupingText(const std::string& posix_grouping) {
  std::string sizes;
  int last = 0;
  bool repeats = true;
  for (const char size : posix_grouping) {
    if (size == CHAR_MAX) {
      repeats = false;
      break;
    }
    if (size <= 0) break;
    // A size equal to the one before it adds nothing: the last one repeats.
    if (size == last) continue;
    if (!sizes.empty()) sizes += ';';
    sizes += std::to_string(size);
    last = size;
  }
  if (sizes.empty()) return "0;0";
  return repeats ? sizes + ";0" : sizes;
}

}  // namespace velunar::portable
