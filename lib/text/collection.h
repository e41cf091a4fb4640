// A keyed collection of values, whose keys compare without regard to letter
// case under the Turkish rules, as the user's locale compares them on a
// Turkish system: "KAYDIT" is "kaydıt", not "kaydit".
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "lib/text/value.h"

namespace velunar::text {

class Collection {
 public:
  // Adds an item under a key; false when the key is already taken.
  bool Add(std::string_view key, Value item);
  // The item under the key, or null when there is none.
  const Value* Find(std::string_view key) const;
  std::size_t Count() const { return items_.size(); }

 private:
  std::map<std::string, Value> items_;  // by the key's Turkish lower case
};

}  // namespace velunar::text
