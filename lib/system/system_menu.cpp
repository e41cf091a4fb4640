/*
 * Keeps a window's system menu as a list of command numbers that removal edits in place, and hands
 * out menu handles from a wrapping counter with a set of the handles in use.
 */
#include "lib/system/system_menu.h"

#include <algorithm>

#include "lib/system/window_routines.h"

namespace velunar::system {

void SystemMenu::Revert() {
  items_ = {kCommandRestore,  kCommandMove,      kCommandSize, kCommandMinimize,
            kCommandMaximize, kCommandSeparator, kCommandClose};
}

bool SystemMenu::Remove(std::uint32_t item, std::uint32_t flags) {
  if ((flags & kMenuByPosition) != 0) {
    if (item >= items_.size()) return false;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(item));
    return true;
  }
  const auto found = std::find(items_.begin(), items_.end(), item);
  // The separator's command is 0, so it can only be removed by position, never by command.
  if (item == kCommandSeparator || found == items_.end()) return false;
  items_.erase(found);
  return true;
}

bool SystemMenu::Has(std::uint32_t command) const {
  return std::find(items_.begin(), items_.end(), command) != items_.end();
}

MenuHandle MenuHandles::Take() {
  // kLast / 4 is 0x1FFF, the number of multiples of 4 in 4..0x7FFC, so one full turn checks each
  // handle once before giving up with 0.
  for (MenuHandle tried = 0; tried < kLast / 4; ++tried) {
    const MenuHandle handle = next_;
    // After 0x7FFC the counter goes to 4, not kFirst, so the handles below 0x0104 come into use
    // only after the first wrap.
    next_ = next_ >= kLast ? 4 : next_ + 4;
    if (used_.insert(handle).second) return handle;
  }
  return 0;
}

}  // namespace velunar::system
