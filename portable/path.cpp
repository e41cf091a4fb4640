/*
 * Path texts handled as plain strings, with the separator passed in. SetTrailingBackslash trims
 * the text and sets its one trailing separator. FolderPart and ParentPath start from its removing
 * form, so "a/b/" and "a/b" give the same answer. IsRelative decides whether AbsolutePath joins a
 * path to the current folder, while RootPart and IsInside work on the text as given.
 */
#include "portable/path.h"

#include <algorithm>

#include "portable/utf8.h"

namespace velunar::portable {
namespace {

bool IsDriveLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string SetTrailingBackslash(std::string_view path, bool add, char separator) {
  std::string result(Trim(path));
  if (result.empty()) return result;
  const bool ends_with_separator = result.back() == separator;
  if (add && !ends_with_separator) result += separator;
  if (!add && ends_with_separator) result.pop_back();
  return result;
}

std::string FolderPart(std::string_view path, char separator) {
  std::string rest = SetTrailingBackslash(path, false, separator);
  // Example: "C:\a\b\" is first cut to "C:\a\b", and its last separator, at index 4, leaves
  // "C:\a\".
  const std::size_t cut = rest.find_last_of(separator);
  if (cut == std::string::npos) return {};
  rest.resize(cut + 1);
  return rest;
}

std::string ParentPath(std::string_view path, int levels, char separator) {
  const std::string whole = SetTrailingBackslash(path, false, separator);
  if (levels <= 0) return whole;
  int met = 0;
  // Scans from the end and counts separators only; the `levels`-th one is the cut. Example:
  // "/a/b/c" with 2 meets "/" at 4 first and at 2 second, giving "/a"; with 3 the cut falls at 0,
  // and the whole path returns.
  for (std::size_t at = whole.size(); at-- > 0;) {
    if (whole[at] != separator || ++met < levels) continue;
    return at == 0 ? whole : whole.substr(0, at);
  }
  return whole;
}

bool IsRelative(std::string_view path, char separator) {
  const std::size_t first = path.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const std::string_view rest = path.substr(first);
  // Where "\" separates, a drive letter starts a path of its own: "C:\..."
  // and also "C:name", which the system takes from that drive's current folder.
  if (separator == '\\' && rest.size() >= 2 && IsDriveLetter(rest[0]) && rest[1] == ':')
    return false;
  return rest[0] != separator;
}

std::string RootPart(std::string_view path, char separator) {
  if (separator != '\\') return path.starts_with(separator) ? std::string(1, separator) : "";
  if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == ':' && path[2] == '\\') {
    return std::string(path.substr(0, 3));
  }
  if (!path.starts_with('\\')) return {};
  if (!path.starts_with("\\\\")) return "\\";
  // "\\server\share\...": the share is the root.
  const std::size_t server_end = path.find('\\', 2);
  // A path that ends at the server name, or whose server name is empty, has no share and so no
  // root.
  if (server_end == std::string_view::npos || server_end == 2) return {};
  const std::size_t share_end = std::min(path.find('\\', server_end + 1), path.size());
  if (share_end == server_end + 1) return {};
  // Example: "\\srv\sh\x" gives "\\srv\sh\"; "\\srv\sh" ends at the share and gets the separator
  // added.
  return std::string(path.substr(0, share_end)) + '\\';
}

std::string AbsolutePath(std::string_view path, std::string_view current_folder, char separator) {
  if (!IsRelative(path, separator)) return std::string(path);
  std::string base(current_folder);
  if (base.empty() || base.back() != separator) base += separator;
  // IsRelative is false for an empty or all-blank path, so a non-blank character exists here and
  // the offset is valid. Example: "  docs" with "/home/u" gives "/home/u/docs".
  return base + std::string(path.substr(path.find_first_not_of(' ')));
}

bool IsInside(std::string_view path, std::string_view folder, char separator) {
  std::string prefix(folder);
  if (prefix.empty() || prefix.back() != separator) prefix += separator;
  // The prefix ends with a separator, so "/ab" is not inside "/a", and the size check leaves out
  // "/a/" itself.
  return path.size() > prefix.size() && path.starts_with(prefix);
}

}  // namespace velunar::portable
