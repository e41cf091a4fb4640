// The window's two folder settings kept in memory under the names the
// registry keeps them by (KaynakDizin, HedefDizin), for tests of the window
// and its rules: what was read back and every write, in order.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/rules/dirar_view.h"

namespace velunar::testing {

class MemorySettings final : public ui::FolderSettings {
 public:
  std::string ReadSourceFolder() override { return values["KaynakDizin"]; }
  std::string ReadTargetFolder() override { return values["HedefDizin"]; }
  void WriteSourceFolder(const std::string& folder) override { Write("KaynakDizin", folder); }
  void WriteTargetFolder(const std::string& folder) override { Write("HedefDizin", folder); }
  void Write(const std::string& name, const std::string& value) {
    values[name] = value;
    writes.push_back(name + "=" + value);
  }
  std::map<std::string, std::string> values;
  std::vector<std::string> writes;  // "name=value"
};

}  // namespace velunar::testing
