// Small routines over values: binary digits, lighter or darker colours,
// defaults for null, sorting an array, and probing a keyed collection.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/text/collection.h"
#include "lib/text/value.h"
#include "portable/color.h"

namespace velunar::text {

// The binary digits of the caller's variable, without leading zeros ("0" for
// 0). A positive value is counted down to 0 in the process, so the variable
// holds 0 afterwards; a negative one gives "0" and stays as it was.
std::string ToBinaryText(std::int32_t& value);

// Adds `amount` to the red, green and blue parts of a colour (0x00BBGGRR),
// keeping each within 0 to 255. A system colour (top bit set) or any number
// above 0xFFFFFF comes back unchanged.
portable::Color AdjustColor(portable::Color color, std::int32_t amount);

// The value itself, or `default_value` when it is null or empty. A database
// field stands for its content; for a text field (type 202 or 203) an empty
// default becomes the empty text.
Value NullToDefault(const Value& value, const Value& default_value = Value());

// Sorts the array that the value holds in place, smallest first or, with
// `descending`, greatest first: numbers and dates by value, texts by exact
// comparison. Elements that cannot be compared (null, or of kinds that do not
// compare) stay where the sort leaves them; a value without an array is left
// alone.
void SortArray(Value& value, bool descending);

// Whether the collection holds an object under the key.
bool CollectionHasKey(const Collection& collection, std::string_view key);

}  // namespace velunar::text
