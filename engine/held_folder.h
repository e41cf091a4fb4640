// A folder held open for as long as the walk works in it.
#pragma once

#include <utility>

#include "platform/file_system.h"

namespace velunar::engine {

class HeldFolder {
 public:
  HeldFolder(platform::FileSystem& fs, platform::FolderHandle handle) : fs_(fs), handle_(handle) {}
  explicit HeldFolder(platform::FileSystem& fs) : HeldFolder(fs, platform::kNoFolder) {}
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;
  HeldFolder& operator=(HeldFolder&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~HeldFolder() { fs_.CloseFolder(handle_); }
  platform::FolderHandle get() const { return handle_; }
  // Hands the folder on; this one holds none any more.
  platform::FolderHandle release() { return std::exchange(handle_, platform::kNoFolder); }

 private:
  platform::FileSystem& fs_;
  platform::FolderHandle handle_;
};

}  // namespace velunar::engine
