/*
 * Reads and writes the window's named folder values through settings::AppSetting in its registry
 * read and write modes, with an empty section name.
 */
#include "ui/window/app_settings.h"

#include "settings/mdl_reg.h"

namespace velunar::ui {

std::string RegistryFolderSettings::Read(const std::string& name) {
  // A value that is not there reads as an empty string.
  return settings::AppSetting(settings::kRegistryRead, "", name, std::string()).value_or("");
}

void RegistryFolderSettings::Write(const std::string& name, const std::string& value) {
  settings::AppSetting(settings::kRegistryWrite, "", name, value);
}

}  // namespace velunar::ui
