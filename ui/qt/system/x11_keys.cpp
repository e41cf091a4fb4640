/*
 * Translates a Windows virtual-key code into an X key symbol. Digits, letters, keypad digits and
 * function keys are computed by offset within their contiguous ranges, and the other keys are
 * looked up in a fixed table; a code in neither gives 0.
 */
#include "ui/qt/system/x11_keys.h"

#include <X11/keysym.h>

#include <algorithm>
#include <array>

namespace velunar::system {

std::uint32_t KeysymForVirtualKey(std::uint16_t key) {
  // Offsets key within its range: 'C' (0x43) gives XK_a + 2, which is XK_c, and 0x74 gives XK_F1 +
  // 4, which is XK_F5.
  const auto from = [key](std::uint32_t symbol, std::uint16_t first) {
    return symbol + static_cast<std::uint32_t>(key - first);
  };
  if (key >= '0' && key <= '9') return from(XK_0, '0');
  // Letters map to the lower-case symbols; whether a capital comes out depends on a separate Shift
  // stroke.
  if (key >= 'A' && key <= 'Z') return from(XK_a, 'A');
  if (key >= 0x60 && key <= 0x69) return from(XK_KP_0, 0x60);
  if (key >= 0x70 && key <= 0x87) return from(XK_F1, 0x70);
  struct Pair {
    std::uint16_t key;
    std::uint32_t symbol;
  };
  // Each code appears once, so the search order does not matter; the generic and left-hand Shift,
  // Control and Alt codes share the same left-hand symbols.
  static constexpr std::array<Pair, 50> kTable{{
      {0x08, XK_BackSpace},   {0x09, XK_Tab},         {0x0D, XK_Return},
      {0x10, XK_Shift_L},     {0x11, XK_Control_L},   {0x12, XK_Alt_L},
      {0x13, XK_Pause},       {0x14, XK_Caps_Lock},   {0x1B, XK_Escape},
      {0x20, XK_space},       {0x21, XK_Prior},       {0x22, XK_Next},
      {0x23, XK_End},         {0x24, XK_Home},        {0x25, XK_Left},
      {0x26, XK_Up},          {0x27, XK_Right},       {0x28, XK_Down},
      {0x2C, XK_Print},       {0x2D, XK_Insert},      {0x2E, XK_Delete},
      {0x5B, XK_Super_L},     {0x5C, XK_Super_R},     {0x5D, XK_Menu},
      {0x6A, XK_KP_Multiply}, {0x6B, XK_KP_Add},      {0x6C, XK_KP_Separator},
      {0x6D, XK_KP_Subtract}, {0x6E, XK_KP_Decimal},  {0x6F, XK_KP_Divide},
      {0x90, XK_Num_Lock},    {0x91, XK_Scroll_Lock}, {0xA0, XK_Shift_L},
      {0xA1, XK_Shift_R},     {0xA2, XK_Control_L},   {0xA3, XK_Control_R},
      {0xA4, XK_Alt_L},       {0xA5, XK_Alt_R},       {0xBA, XK_semicolon},
      {0xBB, XK_equal},       {0xBC, XK_comma},       {0xBD, XK_minus},
      {0xBE, XK_period},      {0xBF, XK_slash},       {0xC0, XK_grave},
      {0xDB, XK_bracketleft}, {0xDC, XK_backslash},   {0xDD, XK_bracketright},
      {0xDE, XK_apostrophe},  {0x0C, XK_Clear},
  }};
  const auto found =
      std::find_if(kTable.begin(), kTable.end(), [key](const Pair& p) { return p.key == key; });
  // 0 for an unlisted code, which SendInput passes on to SendKeys.
  return found == kTable.end() ? 0 : found->symbol;
}

}  // namespace velunar::system
