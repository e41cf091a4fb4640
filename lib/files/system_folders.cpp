#include "lib/files/system_folders.h"

#include "engine/path_form.h"
#include "platform/system_folders.h"

namespace velunar::files {

std::string WindowsFolder() {
  return platform::WindowsFolderPath();
}

std::string SystemFolder() {
  return platform::SystemFolderPath();
}

std::string TempFolder() {
  return platform::TempFolderPath();
}

std::string SystemDriveRoot() {
  return platform::SystemDriveRootPath();
}

std::string FolderPart(std::string_view path, char separator) {
  std::string rest = engine::SetTrailingBackslash(path, false, separator);
  const std::size_t cut = rest.find_last_of(separator);
  if (cut == std::string::npos) return {};
  rest.resize(cut + 1);
  return rest;
}

std::string ParentPath(std::string_view path, int levels, char separator) {
  // SetTrailingBackslash trims the blanks around the path as it works.
  const std::string whole = engine::SetTrailingBackslash(path, false, separator);
  if (levels <= 0) return whole;
  int met = 0;
  for (std::size_t at = whole.size(); at-- > 0;) {
    if (whole[at] != separator || ++met < levels) continue;
    return at == 0 ? whole : whole.substr(0, at);
  }
  return whole;
}

}  // namespace velunar::files
