// Works in another current folder for one test and goes back.
#pragma once

#include <filesystem>
#include <string>

namespace velunar::testing {

class ScopedCurrentFolder {
 public:
  explicit ScopedCurrentFolder(const std::string& folder) : old_(std::filesystem::current_path()) {
    // UTF-8, which a narrow path is not on Windows.
    std::filesystem::current_path(
        std::filesystem::path(std::u8string(folder.begin(), folder.end())));
  }
  ~ScopedCurrentFolder() { std::filesystem::current_path(old_); }
  ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
  ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

 private:
  std::filesystem::path old_;
};

}  // namespace velunar::testing
