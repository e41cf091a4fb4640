// This process's rights to a file, judged from its mode bits.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace velunar::platform {

// Read and write rights from the mode bits, as the kernel would grant them to
// this process, without a second system call per file.
class Credentials {
 public:
  Credentials() : uid_(geteuid()), gid_(getegid()) {
    const int count = getgroups(0, nullptr);
    if (count > 0) {
      groups_.resize(static_cast<std::size_t>(count));
      getgroups(count, groups_.data());
    }
  }
  bool May(const struct stat& st, mode_t owner_bit) const {
    if (uid_ == 0) return true;
    if (st.st_uid == uid_) return (st.st_mode & owner_bit) != 0;
    if (InGroup(st.st_gid)) return (st.st_mode & (owner_bit >> 3)) != 0;
    return (st.st_mode & (owner_bit >> 6)) != 0;
  }

 private:
  bool InGroup(gid_t gid) const {
    return gid == gid_ || std::find(groups_.begin(), groups_.end(), gid) != groups_.end();
  }
  uid_t uid_;
  gid_t gid_;
  std::vector<gid_t> groups_;
};

}  // namespace velunar::platform
