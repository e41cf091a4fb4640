#include "lib/system/key_combination.h"

#include "lib/system/services.h"

namespace velunar::system {

std::vector<KeyInput> KeyCombinationEvents(std::uint8_t key, std::int32_t modifiers) {
  const bool in_range = modifiers >= 1 && modifiers <= 7;
  const bool shift = in_range && (modifiers & 1) != 0;
  const bool control = in_range && (modifiers & 2) != 0;
  const bool alt = in_range && (modifiers & 4) != 0;
  std::vector<KeyInput> events;
  const auto add = [&events](std::uint16_t code, std::uint32_t flags) {
    KeyInput input;
    input.key = code;
    input.flags = flags;
    events.push_back(input);
  };
  for (const std::uint32_t flags : {kKeyDown, kKeyUp}) {
    if (shift) add(kKeyShift, flags);
    if (control) add(kKeyControl, flags);
    if (alt) add(kKeyAlt, flags);
    add(key, flags);
  }
  add(kKeyControl, kKeyUp);
  return events;
}

void SendKeyCombination(std::uint8_t key, std::int32_t modifiers) {
  const std::vector<KeyInput> events = KeyCombinationEvents(key, modifiers);
  Windows().SendInput(events, kInputRecordSize);
}

}  // namespace velunar::system
