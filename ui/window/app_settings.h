// The window's two folders, kept under the application's registry key.
#pragma once

#include "ui/window/dirar_view.h"

namespace velunar::ui {

class RegistryFolderSettings final : public FolderSettings {
 public:
  std::string Read(const std::string& name) override;
  void Write(const std::string& name, const std::string& value) override;
};

}  // namespace velunar::ui
