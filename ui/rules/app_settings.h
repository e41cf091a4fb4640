// The window's two folders, kept under the application's registry key as
// KaynakDizin and HedefDizin.
#pragma once

#include "ui/rules/dirar_view.h"

namespace velunar::ui {

class RegistryFolderSettings final : public FolderSettings {
 public:
  std::string ReadSourceFolder() override;
  std::string ReadTargetFolder() override;
  void WriteSourceFolder(const std::string& folder) override;
  void WriteTargetFolder(const std::string& folder) override;
};

}  // namespace velunar::ui
