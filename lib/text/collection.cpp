/*
 * Add and Find both fold the key through platform::TurkishLowerCase before touching the map, so
 * keys that differ only in Turkish letter case reach one entry.
 */
#include "lib/text/collection.h"

#include "platform/letter_case.h"

namespace velunar::text {

bool Collection::Add(std::string_view key, Value item) {
  return items_.emplace(platform::TurkishLowerCase(key), std::move(item)).second;
}

const Value* Collection::Find(std::string_view key) const {
  const auto found = items_.find(platform::TurkishLowerCase(key));
  return found == items_.end() ? nullptr : &found->second;
}

}  // namespace velunar::text
