// The window's two folder settings kept in memory, for tests of the window
// and its rules: what was read back and every write, in order.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/window/dirar_view.h"

namespace velunar::testing {

class MemorySettings final : public ui::FolderSettings {
 public:
  std::string Read(const std::string& name) override { return values[name]; }
  void Write(const std::string& name, const std::string& value) override {
    values[name] = value;
    writes.push_back(name + "=" + value);
  }
  std::map<std::string, std::string> values;
  std::vector<std::string> writes;  // "name=value"
};

}  // namespace velunar::testing
