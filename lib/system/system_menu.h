// A window's system menu as the window routines see it: the standard seven
// items (restore, move, size, minimise, maximise, a separator, close), from
// which items can be removed by position or by command.
#pragma once

#include <cstdint>
#include <vector>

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

}  // namespace velunar::system
