#include "lib/system/file_version.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "lib/files/file_probes.h"
#include "lib/system/services.h"
#include "portable/utf8.h"
#include "velunar/version.h"

namespace velunar::system {

std::string TranslationBlockName(std::uint16_t language, std::uint16_t code_page) {
  char name[9];
  std::snprintf(name, sizeof name, "%04X%04X", unsigned{language}, unsigned{code_page});
  return name;
}

std::string NormalizeVersionText(std::string version) {
  // The first "." being the second character means a one-digit first part.
  const std::vector<portable::Utf8Char> chars = portable::DecodeUtf8(version);
  std::size_t count = chars.size();
  if (count >= 2 && chars[1].code == U'.' && chars[0].code != U'.') {
    version.insert(0, "0");
    ++count;
  }
  if (count < 10) version += ".0000";
  return version;
}

std::string gsGetFileVersion(std::string_view path, platform::FileSystem& fs,
                             platform::VersionInfo& info) {
  if (portable::Trim(path).empty()) {
    Windows().ShowNotice(version::kProduct, "gsGetFileVersion -> DosyaAdı verilmemiş.");
    return "";
  }
  const std::string file(path);
  if (!files::FileExists(file, false, fs)) return "00.00.0000";

  const std::optional<std::vector<std::uint8_t>> block = info.ReadBlock(file);
  if (!block) return "";
  const auto translation = info.QueryBytes(*block, "\\VarFileInfo\\Translation");
  if (!translation || translation->size() < 4) return "";
  const auto& t = *translation;
  const auto language = static_cast<std::uint16_t>(t[0] | (t[1] << 8));
  const auto code_page = static_cast<std::uint16_t>(t[2] | (t[3] << 8));
  const std::optional<std::string> found = info.QueryText(
      *block, "\\StringFileInfo\\" + TranslationBlockName(language, code_page) + "\\FileVersion");
  if (!found) return "";
  return NormalizeVersionText(*found);
}

}  // namespace velunar::system
