// Folders held open during a walk, so that files in them are reached by name.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <string>
#include <string_view>

namespace velunar::platform {

// The folders of the paths used last, held open so that the next file in
// them is reached without resolving its whole path again. Only a walk turns
// it on: it works one folder at a time on two folders (source and target),
// and the listing of the next folder empties the cache, so a handle never
// outlives its folder's turn.
class FolderCache {
 public:
  FolderCache() = default;
  FolderCache(const FolderCache&) = delete;
  FolderCache& operator=(const FolderCache&) = delete;
  ~FolderCache() { Clear(); }

  struct Place {
    int folder;        // a folder descriptor, or AT_FDCWD
    const char* name;  // the path's last part, or the whole path
  };

  // Splits a path into an open folder and a name within it.
  Place Resolve(const std::string& path) {
    const std::size_t cut = path.find_last_of('/');
    if (!on_ || cut == std::string::npos || cut + 1 == path.size()) {
      return {AT_FDCWD, path.c_str()};
    }
    const std::string_view folder(path.data(), cut + 1);
    for (Slot& slot : slots_) {
      if (slot.fd >= 0 && slot.folder == folder) return {slot.fd, path.c_str() + cut + 1};
    }
    Slot& slot = slots_[next_];
    next_ = (next_ + 1) % slots_.size();
    if (slot.fd >= 0) close(slot.fd);
    slot.folder = folder;
    slot.fd = open(slot.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (slot.fd < 0) return {AT_FDCWD, path.c_str()};
    return {slot.fd, path.c_str() + cut + 1};
  }

  void SetOn(bool on) {
    on_ = on;
    if (!on) Clear();
  }

  void Clear() {
    for (Slot& slot : slots_) {
      if (slot.fd >= 0) close(slot.fd);
      slot.fd = -1;
    }
  }

 private:
  struct Slot {
    std::string folder;
    int fd = -1;
  };
  std::array<Slot, 2> slots_;
  std::size_t next_ = 0;
  bool on_ = false;
};

}  // namespace velunar::platform
