/*
 * Lists a duplicate of the caller's folder descriptor, so closing the listing leaves the caller's
 * descriptor open. Each name that fits the pattern is passed, with its type, owner and
 * modification time read without following a link, to IsStaleTemporary, which decides whether it
 * is unlinked.
 */
#include "platform/stale_temporaries_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace velunar::platform {

void RemoveStaleTemporariesAt(int folder_fd, const TemporaryPattern& pattern) {
  const int fd = fcntl(folder_fd, F_DUPFD_CLOEXEC, 0);
  DIR* dir = fd < 0 ? nullptr : fdopendir(fd);
  if (dir == nullptr) {
    if (fd >= 0) close(fd);
    return;
  }
  rewinddir(dir);  // the descriptor shares its place with the caller's, which a listing moved
  // The time is read once, so every entry is judged against the same moment.
  const std::int64_t now = std::time(nullptr);
  const uid_t user = geteuid();
  while (const dirent* entry = readdir(dir)) {
    if (!pattern.Matches(entry->d_name)) continue;  // no probe for every other name
    struct stat st {};
    if (fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    const TemporaryCandidate candidate{entry->d_name, S_ISREG(st.st_mode), st.st_uid == user,
                                       static_cast<std::int64_t>(st.st_mtim.tv_sec)};
    if (IsStaleTemporary(candidate, pattern, now)) unlinkat(fd, entry->d_name, 0);
  }
  closedir(dir);
}

}  // namespace velunar::platform
