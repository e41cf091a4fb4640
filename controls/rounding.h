// Conversions of floating-point numbers to integers as the controls use them.
#pragma once

#include <cstdint>

namespace velunar::controls {

// To the nearest integer, exact halves to the even neighbour; saturates at the
// limits of 32 bits and gives 0 for a value that is not a number.
std::int32_t RoundToInt32(double value);

// Whether the value rounds (halves to even) into 32 bits.
bool FitsInt32(double value);

}  // namespace velunar::controls
