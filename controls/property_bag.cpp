/*
 * Keeps one control's properties as name/value pairs in the order they were written, and finds
 * them by a linear search with ASCII case-insensitive names. The typed reads convert the stored
 * variant to the asked type, or fall back to the caller's default.
 */
#include "controls/property_bag.h"

#include <algorithm>

#include "controls/rounding.h"

namespace velunar::controls {
namespace {

char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  // std::ranges::equal also compares lengths, so "Font" and "FontX" differ. Only A–Z are folded,
  // and other bytes must match exactly.
  return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

void PropertyBag::WriteProperty(std::string_view name, PropertyValue value) {
  // A replaced entry keeps its place and its first spelling of the name; only the value changes.
  for (auto& [entry_name, entry_value] : entries_) {
    if (SameName(entry_name, name)) {
      entry_value = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::string(name), std::move(value));
}

const PropertyValue* PropertyBag::Find(std::string_view name) const {
  for (const auto& [entry_name, entry_value] : entries_) {
    if (SameName(entry_name, name)) return &entry_value;
  }
  return nullptr;
}

std::int32_t PropertyBag::ReadInt32(std::string_view name, std::int32_t default_value) const {
  const PropertyValue* value = Find(name);
  if (!value) return default_value;
  if (const auto* number = std::get_if<std::int32_t>(value)) return *number;
  if (const auto* number = std::get_if<double>(value)) {
    // A double that rounds beyond 32 bits counts as missing: 3e9 gives the default, and 2.5 gives
    // 2.
    return FitsInt32(*number) ? RoundToInt32(*number) : default_value;
  }
  return default_value;
}

double PropertyBag::ReadDouble(std::string_view name, double default_value) const {
  const PropertyValue* value = Find(name);
  if (!value) return default_value;
  if (const auto* number = std::get_if<double>(value)) return *number;
  // Every 32-bit integer converts to double exactly.
  if (const auto* number = std::get_if<std::int32_t>(value)) return *number;
  return default_value;
}

FontRef PropertyBag::ReadFont(std::string_view name, const FontRef& default_value) const {
  const PropertyValue* value = Find(name);
  // A missing entry and a non-font entry both give the default. A stored font gives a new font
  // object on each read.
  if (const auto* font = value ? std::get_if<StdFont>(value) : nullptr) return MakeFont(*font);
  return default_value;
}

}  // namespace velunar::controls
