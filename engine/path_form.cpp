/*
 * Trims a path and sets its trailing separator.
 */
#include "engine/path_form.h"

namespace velunar::engine {

std::string SetTrailingBackslash(std::string_view path, bool add, char separator) {
  const std::size_t first = path.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = path.find_last_not_of(' ');
  std::string result(path.substr(first, last - first + 1));
  // result holds at least one non-space character here, so back() exists; " a/b " with '/' and
  // add=true gives "a/b/".
  const bool ends_with_separator = result.back() == separator;
  if (add && !ends_with_separator) result += separator;
  if (!add && ends_with_separator) result.pop_back();
  return result;
}

}  // namespace velunar::engine
