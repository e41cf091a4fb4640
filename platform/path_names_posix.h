// The names of a POSIX path, for a walk that takes them one at a time.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace velunar::platform {

// Pushes the names of `path` onto `names` so that its first name is taken
// next (from the back); empty names between separators are left out.
inline void PushPathNames(std::vector<std::string>& names, std::string_view path) {
  std::vector<std::string> found;
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    if (slash > start) found.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  names.insert(names.end(), found.rbegin(), found.rend());
}

}  // namespace velunar::platform
