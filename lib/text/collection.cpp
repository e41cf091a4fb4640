#include "lib/text/collection.h"

#include "portable/utf8.h"

namespace velunar::text {

bool Collection::Add(std::string_view key, Value item) {
  return items_.emplace(portable::FoldCase(key), std::move(item)).second;
}

const Value* Collection::Find(std::string_view key) const {
  const auto found = items_.find(portable::FoldCase(key));
  return found == items_.end() ? nullptr : &found->second;
}

}  // namespace velunar::text
