// Synthetic key combinations: a key pressed with Shift, Ctrl and Alt.
#pragma once

#include <cstdint>
#include <vector>

#include "lib/system/window_service.h"

namespace velunar::system {

inline constexpr std::uint16_t kKeyShift = 16;
inline constexpr std::uint16_t kKeyControl = 17;
inline constexpr std::uint16_t kKeyAlt = 18;
inline constexpr std::uint32_t kKeyDown = 0;
inline constexpr std::uint32_t kKeyUp = 2;
inline constexpr std::int32_t kInputRecordSize = 28;

// The event list for a key and a modifier code (1 Shift, 2 Ctrl, 3 Shift and
// Ctrl, 4 Alt, 5 Shift and Alt, 6 Ctrl and Alt, 7 all three, else none):
// modifiers down, key down, modifiers up, key up, and always a Ctrl up.
std::vector<KeyInput> KeyCombinationEvents(std::uint8_t key, std::int32_t modifiers);

// Sends that list in one call; the number of events inserted is not reported.
void SendKeyCombination(std::uint8_t key, std::int32_t modifiers);

}  // namespace velunar::system
