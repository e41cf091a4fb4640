// The virtual-key codes of the synthetic key strokes as X key symbols.
#include "ui/qt/system/x11_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace velunar::system {
namespace {

TEST(VirtualKeysTest, MapToXKeySymbols) {
  const std::vector<std::pair<std::uint16_t, std::uint32_t>> cases = {
      {'A', 0x61},    {'Z', 0x7A},    {'0', 0x30},  {16, 0xFFE1},   {17, 0xFFE3},
      {18, 0xFFE9},   {13, 0xFF0D},   {27, 0xFF1B}, {0x70, 0xFFBE}, {0x87, 0xFFD5},
      {0x60, 0xFFB0}, {0x2E, 0xFFFF}, {0xFF, 0},    {0x07, 0}};
  for (const auto& [key, symbol] : cases) EXPECT_EQ(KeysymForVirtualKey(key), symbol) << key;
}

}  // namespace
}  // namespace velunar::system
