/*
 * Keeps the window's source and target folders as two named values of the application's settings,
 * read and written through settings::ReadAppValue and WriteAppValue.
 */
#include "ui/rules/app_settings.h"

#include "settings/mdl_reg.h"

namespace velunar::ui {
namespace {

// The names the folders are kept under, directly below AppRegKey.
constexpr char kSourceValue[] = "KaynakDizin";
constexpr char kTargetValue[] = "HedefDizin";

}  // namespace

// Returns whatever ReadAppValue gives for the value; Load shows that text unchanged.
std::string RegistryFolderSettings::ReadSourceFolder() {
  return settings::ReadAppValue(kSourceValue);
}
std::string RegistryFolderSettings::ReadTargetFolder() {
  return settings::ReadAppValue(kTargetValue);
}
void RegistryFolderSettings::WriteSourceFolder(const std::string& folder) {
  settings::WriteAppValue(kSourceValue, folder);
}
void RegistryFolderSettings::WriteTargetFolder(const std::string& folder) {
  settings::WriteAppValue(kTargetValue, folder);
}

}  // namespace velunar::ui
