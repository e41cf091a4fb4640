// Points the registry file at a fresh temporary folder for one test and puts
// the environment back afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/settings/utf16_text.h"
#include "tests/support/temp_folder.h"

namespace velunar::testing {

class ScopedRegistry {
 public:
  // The file lies two folders deep, which do not exist yet.
  ScopedRegistry() : path_(folder_ / "config/velunar/registry.reg") {
    if (const char* old = std::getenv("VELUNAR_REGISTRY")) old_ = old;
    setenv("VELUNAR_REGISTRY", path_.c_str(), 1);
  }
  ~ScopedRegistry() {
    if (old_) {
      setenv("VELUNAR_REGISTRY", old_->c_str(), 1);
    } else {
      unsetenv("VELUNAR_REGISTRY");
    }
  }
  ScopedRegistry(const ScopedRegistry&) = delete;
  ScopedRegistry& operator=(const ScopedRegistry&) = delete;

  const TempFolder& folder() const { return folder_; }
  const std::string& path() const { return path_; }
  // The file's text (see FileText) and its bytes.
  std::string Text() const { return FileText(ReadFile(path_)); }
  std::string Bytes() const { return ReadFile(path_); }

 private:
  TempFolder folder_;
  std::string path_;
  std::optional<std::string> old_;
};

}  // namespace velunar::testing
