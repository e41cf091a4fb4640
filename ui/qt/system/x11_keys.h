// The keys of the system routines' synthetic key strokes, which name them by
// Windows virtual-key codes, as X key symbols for the X server's XTest.
#pragma once

#include <cstdint>

namespace velunar::system {

// The X key symbol for a virtual-key code (letters and the punctuation keys
// as on a US layout), or 0 when there is none.
std::uint32_t KeysymForVirtualKey(std::uint16_t key);

}  // namespace velunar::system
