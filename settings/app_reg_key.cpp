/*
 * Builds a registry key path from company, product and version numbers, and holds the path the
 * program uses in AppRegKey.
 */
#include "settings/app_reg_key.h"

#include "velunar/version.h"

namespace velunar::settings {

std::string AppRegKey;

std::string MakeAppRegKey(std::string_view company, std::string_view product, int major,
                          int minor) {
  std::string key = "Software\\";
  key += company;
  key += '\\';
  key += product;
  // Example: 1 and 0 give "\1.0".
  key += '\\' + std::to_string(major) + '.' + std::to_string(minor);
  return key;
}

std::string AppRegKeyFromVersion() {
  return MakeAppRegKey(version::kCompany, version::kProduct, version::kMajor, version::kMinor);
}

}  // namespace velunar::settings
