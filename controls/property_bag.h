// The property store a host keeps for one control instance: named, typed
// entries whose names match without regard to case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "controls/std_font.h"

namespace velunar::controls {

// Fonts are stored by value, so a loaded control gets a font object of its own.
using PropertyValue = std::variant<std::int32_t, double, StdFont>;

class PropertyBag {
 public:
  // Adds an entry, or replaces the one of the same name (in any case) in its place.
  void WriteProperty(std::string_view name, PropertyValue value);

  // The entry of that name converted to the asked type, or the default when
  // there is none. Numbers convert between the two number types (to the
  // nearest integer, halves to the even one); an entry that cannot be
  // converted (a font read as a number, a number read as a font, a number
  // beyond 32 bits read as an integer) counts as missing.
  std::int32_t ReadInt32(std::string_view name, std::int32_t default_value) const;
  double ReadDouble(std::string_view name, double default_value) const;
  FontRef ReadFont(std::string_view name, const FontRef& default_value) const;

  const PropertyValue* Find(std::string_view name) const;
  const std::vector<std::pair<std::string, PropertyValue>>& Entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, PropertyValue>> entries_;  // in the order written
};

// Whether two property names are the same, comparing ASCII letters without
// regard to case (never by a locale's rules, where "I" may not match "i").
bool SameName(std::string_view a, std::string_view b);

}  // namespace velunar::controls
