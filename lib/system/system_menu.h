// A window's system menu as the window routines see it: the standard seven
// items (restore, move, size, minimise, maximise, a separator, close), from
// which items can be removed by position or by command.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "lib/system/window_service.h"

namespace velunar::system {

inline constexpr std::uint32_t kCommandRestore = 0xF120;
inline constexpr std::uint32_t kCommandMove = 0xF010;
inline constexpr std::uint32_t kCommandSize = 0xF000;
inline constexpr std::uint32_t kCommandMinimize = 0xF020;
inline constexpr std::uint32_t kCommandMaximize = 0xF030;
inline constexpr std::uint32_t kCommandSeparator = 0;
inline constexpr std::uint32_t kCommandClose = 0xF060;

class SystemMenu {
 public:
  SystemMenu() { Revert(); }
  // Puts the standard items back.
  void Revert();
  // With the by-position flag (1024) `item` is a place counted from 0,
  // otherwise a command; false when there is no such item.
  bool Remove(std::uint32_t item, std::uint32_t flags);
  bool Has(std::uint32_t command) const;
  const std::vector<std::uint32_t>& Items() const { return items_; }

 private:
  std::vector<std::uint32_t> items_;
};

// The handles of the system menus. The routines pass a menu handle on as a
// signed 16-bit value, so handles stay in 4..0x7FFC, where that value is the
// handle itself: multiples of 4 from 0x0104 on, wrapping round to 4, with
// the handles in use skipped. A handle given back is handed out again once
// the counter comes round to it.
class MenuHandles {
 public:
  static constexpr MenuHandle kFirst = 0x0104;
  static constexpr MenuHandle kLast = 0x7FFC;
  // A free handle; 0 when all of them are in use.
  MenuHandle Take();
  void Give(MenuHandle handle) { used_.erase(handle); }

 private:
  std::set<MenuHandle> used_;
  MenuHandle next_ = kFirst;
};

}  // namespace velunar::system
