// POSIX file system: the only file that calls the operating system's file
// services directly.
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/chosen_folders_posix.h"
#include "platform/credentials_posix.h"
#include "platform/file_system.h"
#include "platform/file_system_posix.h"
#include "platform/file_transfer_posix.h"
#include "platform/stale_temporaries_posix.h"
#include "platform/target_features_posix.h"
#include "platform/temporary_names.h"

namespace velunar::platform {
namespace {

std::error_code LastError() {
  return {errno, std::generic_category()};
}

int Fd(std::intptr_t handle) {
  return static_cast<int>(handle);
}

// One entry of a folder: never a path, never "." or "..", so that a name
// cannot lead out of the folder it is looked up in.
bool IsEntryName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Reads the visible files and sub-folders of an open folder stream, sorted
// by name in byte order, and closes the stream.
std::vector<FolderEntry> ReadEntries(DIR* dir, std::error_code& ec) {
  std::vector<FolderEntry> entries;
  const int fd = dirfd(dir);
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir);
    if (entry == nullptr) {
      if (errno != 0) ec = LastError();
      break;
    }
    if (entry->d_name[0] == '.') continue;  // hidden, and the "." and ".." entries
    unsigned char type = entry->d_type;
    if (type == DT_UNKNOWN) {
      struct stat st {};
      if (fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_UNKNOWN;
    }
    if (type == DT_REG) entries.push_back({entry->d_name, EntryKind::kFile});
    if (type == DT_DIR) entries.push_back({entry->d_name, EntryKind::kFolder});
  }
  closedir(dir);
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return entries;
}

// The process's umask, read where reading it changes nothing (another thread
// may be creating a file meanwhile); where the system does not tell it that
// way, set and given back at once.
mode_t CurrentUmask() {
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status) != nullptr) {
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    }
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask & 0777);
  }
  const mode_t mask = umask(022);
  umask(mask);
  return mask;
}

// A walk holds one folder open per level on each side, so the number of
// open files, not the length of a path, limits the depth of a tree. The
// soft limit is raised as far as the system allows.
void RaiseOpenFileLimit() {
  struct rlimit limit {};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

class PosixFileSystem final : public FileSystem {
 public:
  explicit PosixFileSystem(PosixFeatures features) : features_(features) {
    // Naming an unnamed file needs /proc or a right that only root has.
    if (geteuid() != 0 && access("/proc/self/fd", F_OK) != 0) {
      features_.RefusedEverywhere(Feature::kUnnamedFiles);
    }
  }

  PathInfo Probe(const std::string& path, std::error_code& ec) override {
    return ProbeEntry(AT_FDCWD, path.c_str(), 0, ec);
  }

  PathInfo ProbeAt(FolderHandle folder, const std::string& name, std::error_code& ec) override {
    if (!IsEntryName(name)) {
      ec = std::make_error_code(std::errc::invalid_argument);
      return {};
    }
    return ProbeEntry(Fd(folder), name.c_str(), AT_SYMLINK_NOFOLLOW, ec);
  }

  FileHandle OpenRead(const std::string& path, std::uint64_t& length,
                      std::error_code& ec) override {
    PathInfo info;
    const FileHandle file = OpenFile(AT_FDCWD, path.c_str(), 0, info, ec);
    length = info.size;
    return file;
  }

  FileHandle OpenReadAt(FolderHandle folder, const std::string& name, PathInfo& info,
                        std::error_code& ec) override {
    if (!IsEntryName(name)) {
      ec = std::make_error_code(std::errc::invalid_argument);
      return kNoFile;
    }
    return OpenFile(Fd(folder), name.c_str(), O_NOFOLLOW, info, ec);
  }

  FileHandle CreateTemporary(const std::string& folder, std::string& path,
                             std::error_code& ec) override {
    for (int attempt = 0; attempt < 100; ++attempt) {
      path = folder + TemporaryName();
      const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) return fd;
      if (errno != EEXIST) break;
    }
    ec = LastError();
    path.clear();
    return kNoFile;
  }

  FileHandle OpenWrite(const std::string& path, std::error_code& ec) override {
    // Non-blocking, so that a FIFO without a reader fails at once instead of
    // waiting for one; the file is cut only once it is known to be a regular
    // file that is not read-only.
    constexpr int kFlags = O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    bool created = false;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
      fd = open(path.c_str(), kFlags);
      if (fd >= 0 || errno != ENOENT) break;
      // A new file is read-only only when the caller's umask makes it so.
      fd = open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
      created = fd >= 0;
      if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
      // A FIFO without a reader, a socket or a device without a driver.
      ec = errno == ENXIO ? std::make_error_code(std::errc::invalid_argument) : LastError();
      return kNoFile;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) {
      ec = LastError();
    } else if (!S_ISREG(st.st_mode)) {
      ec = std::make_error_code(std::errc::invalid_argument);
    } else if (!created && (st.st_mode & S_IWUSR) == 0) {
      ec = std::make_error_code(std::errc::permission_denied);  // read-only, for root too
    } else if (ftruncate(fd, 0) != 0 || fcntl(fd, F_SETFL, 0) != 0) {
      ec = LastError();
    }
    if (ec) {
      close(fd);
      return kNoFile;
    }
    return fd;
  }

  std::size_t Read(FileHandle file, void* buffer, std::size_t count, std::error_code& ec) override {
    return ReadFully(Fd(file), buffer, count, ec);
  }

  std::size_t Write(FileHandle file, const void* data, std::size_t count,
                    std::error_code& ec) override {
    return WriteFully(Fd(file), data, count, ec);
  }

  void Transfer(FileHandle from, FileHandle to, std::uint64_t count, std::error_code& ec) override {
    transfer_.Move(Fd(from), Fd(to), count, IsSparse(Fd(from)), ec);
  }

  using FileSystem::CreatePendingAt;
  FileHandle CreatePendingAt(FolderHandle folder, std::uint32_t permissions,
                             std::error_code& ec) override {
    // Never more than the permission bits: no set-user-ID, set-group-ID or
    // sticky bit, and the kernel takes the umask off from the start.
    const mode_t mode = permissions & 0777;
    // A file without a name is linked in when complete: nothing is left if
    // the program dies, and a new file costs one directory change.
    if (features_.May(Fd(folder), Feature::kUnnamedFiles)) {
      const int fd = openat(Fd(folder), ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, mode);
      if (fd >= 0) return fd;
      if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        ec = LastError();
        return kNoFile;
      }
      features_.Refused(Fd(folder), Feature::kUnnamedFiles);
    }
    // The file system has none: a hidden temporary name, which a later run
    // removes should this one end before the commit.
    const int held = fcntl(Fd(folder), F_DUPFD_CLOEXEC, 0);
    if (held < 0) {
      ec = LastError();
      return kNoFile;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = TemporaryName();
      const int fd =
          openat(held, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
      if (fd >= 0) {
        const std::lock_guard lock(mutex_);
        named_[fd] = {held, std::move(name)};
        return fd;
      }
      if (errno != EEXIST) break;
    }
    ec = LastError();
    close(held);
    return kNoFile;
  }

  void CommitPendingAt(FileHandle file, FolderHandle folder, const std::string& name, bool replace,
                       std::error_code& ec) override {
    if (!IsEntryName(name)) {
      ec = std::make_error_code(std::errc::invalid_argument);
      return;
    }
    const int fd = Fd(file);
    const std::optional<NamedPending> named = NamedOf(fd);
    bool linked = false;  // the temporary name still stands beside the real one
    const bool placed = named ? PlaceNamed(*named, Fd(folder), name, replace, linked)
                              : PlaceUnnamed(fd, Fd(folder), name, replace);
    if (!placed) {
      ec = LastError();
      return;
    }
    if (named) {
      const std::lock_guard lock(mutex_);
      named_.erase(fd);
    }
    Close(file, ec);
    // Removed once the file is closed: a FUSE file system (sshfs) keeps an
    // open file that loses a name under a hidden name of its own, which
    // costs its server two more requests.
    if (linked) unlinkat(named->folder, named->name.c_str(), 0);
    if (named) close(named->folder);
  }

  void DiscardPending(FileHandle file) override {
    std::error_code ignored;
    if (const std::optional<NamedPending> named = NamedOf(Fd(file))) {
      unlinkat(named->folder, named->name.c_str(), 0);
      close(named->folder);
      const std::lock_guard lock(mutex_);
      named_.erase(Fd(file));
    }
    Close(file, ignored);
  }

  void RemoveStaleTemporaries(FolderHandle folder) override {
    // What cannot be tidied now stays for a later run.
    RemoveStaleTemporariesAt(Fd(folder), CopyTemporaryPattern());
  }

  void Close(FileHandle file, std::error_code& ec) override {
    if (file == kNoFile) return;
    {
      const std::lock_guard lock(mutex_);
      if (!sparse_.empty()) sparse_.erase(Fd(file));
    }
    if (close(Fd(file)) != 0 && !ec) ec = LastError();
  }

  void Remove(const std::string& path, std::error_code& ec) override {
    if (unlink(path.c_str()) != 0) ec = LastError();
  }

  using FileSystem::OpenFolder;
  FolderHandle OpenFolder(const std::string& path, FolderUse use, std::error_code& ec) override {
    if (use != FolderUse::kFollow) {
      const int fd = OpenChosenFolder(
          path, use == FolderUse::kRead ? ChosenUse::kRead : ChosenUse::kWrite, ec);
      return fd < 0 ? kNoFolder : fd;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) ec = LastError();
    return fd < 0 ? kNoFolder : fd;
  }

  FolderHandle OpenFolderAt(FolderHandle parent, const std::string& name,
                            std::error_code& ec) override {
    if (!IsEntryName(name)) {
      ec = std::make_error_code(std::errc::invalid_argument);
      return kNoFolder;
    }
    // A link under the name, even one to a folder, is refused (ENOTDIR, or
    // ELOOP on some systems: both mean "not a folder" here).
    const int fd =
        openat(Fd(parent), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) return fd;
    ec = errno == ELOOP ? std::make_error_code(std::errc::not_a_directory) : LastError();
    return kNoFolder;
  }

  PathInfo ProbeFolder(FolderHandle folder, std::error_code& ec) override {
    PathInfo info;
    struct stat st {};
    if (fstat(Fd(folder), &st) != 0) {
      ec = LastError();
    } else {
      Describe(st, info);
    }
    return info;
  }

  void CloseFolder(FolderHandle folder) override {
    if (folder == kNoFolder) return;
    features_.Forget(Fd(folder));
    close(Fd(folder));
  }

  StorageKind KindOf(FolderHandle folder, const std::string& /*path*/) override {
    return KindOfFolder(Fd(folder));
  }

  // A stream over an open folder from its start. It reads through a
  // descriptor of its own, which closing the stream closes.
  static DIR* StreamOf(FolderHandle folder, std::error_code& ec) {
    const int fd = fcntl(Fd(folder), F_DUPFD_CLOEXEC, 0);
    DIR* dir = fd < 0 ? nullptr : fdopendir(fd);
    if (dir == nullptr) {
      ec = LastError();
      if (fd >= 0) close(fd);
      return nullptr;
    }
    rewinddir(dir);
    return dir;
  }

  std::vector<FolderEntry> ListFolderAt(FolderHandle folder, std::error_code& ec) override {
    DIR* dir = StreamOf(folder, ec);
    return dir == nullptr ? std::vector<FolderEntry>{} : ReadEntries(dir, ec);
  }

  std::vector<std::string> ListNamesAt(FolderHandle folder, std::error_code& ec) override {
    DIR* dir = StreamOf(folder, ec);
    if (dir == nullptr) return {};
    std::vector<std::string> names;
    for (;;) {
      errno = 0;
      const dirent* entry = readdir(dir);
      if (entry == nullptr) {
        if (errno != 0) ec = LastError();
        break;
      }
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
  }

  std::vector<FolderEntry> ListFolder(const std::string& path, bool follow_link,
                                      std::error_code& ec) override {
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (follow_link ? 0 : O_NOFOLLOW);
    // A trailing "/" would make the system follow a link after all.
    const int fd = open(WithoutTrailingSeparators(path).c_str(), flags);
    DIR* dir = fd < 0 ? nullptr : fdopendir(fd);
    if (dir == nullptr) {
      ec = LastError();
      if (fd >= 0) close(fd);
      return {};
    }
    return ReadEntries(dir, ec);
  }

  using FileSystem::FolderExists;
  bool FolderExists(const std::string& path, bool follow_link) override {
    struct stat st {};
    // A trailing "/" would make lstat follow a link after all.
    const int found =
        follow_link ? stat(path.c_str(), &st) : lstat(WithoutTrailingSeparators(path).c_str(), &st);
    return found == 0 && S_ISDIR(st.st_mode);
  }

  bool DriveExists(std::string_view path) override { return !path.empty() && path[0] == '/'; }

  using FileSystem::CreateFolder;
  void CreateFolder(const std::string& path, std::uint32_t permissions,
                    std::error_code& ec) override {
    CreateChosenFolder(path, static_cast<mode_t>(permissions & 0777), ec);
  }

  using FileSystem::CreateFolderAt;
  void CreateFolderAt(FolderHandle parent, const std::string& name, std::uint32_t permissions,
                      std::error_code& ec) override {
    if (!IsEntryName(name)) {
      ec = std::make_error_code(std::errc::invalid_argument);
    } else if (mkdirat(Fd(parent), name.c_str(), permissions & 0777) != 0) {
      ec = LastError();
    }
  }

  void SetFolderPermissions(FolderHandle folder, std::uint32_t permissions,
                            std::error_code& ec) override {
    // Less the umask, as the folder would have had if made with them.
    if (fchmod(Fd(folder), permissions & 0777 & ~CurrentUmask()) != 0) ec = LastError();
  }

  std::string CanonicalPath(const std::string& path) override {
    const std::string trimmed = WithoutTrailingSeparators(path);
    if (trimmed.empty()) return trimmed;
    if (char* resolved = realpath(trimmed.c_str(), nullptr)) {
      std::string result = resolved;
      std::free(resolved);
      return result;
    }
    // Without a current folder a relative path cannot be resolved at all.
    if (trimmed == ".") return trimmed;
    const std::size_t cut = trimmed.find_last_of('/');
    const std::string parent = cut == std::string::npos ? CanonicalPath(".")
                               : cut == 0               ? std::string("/")
                                                        : CanonicalPath(trimmed.substr(0, cut));
    const std::string name = cut == std::string::npos ? trimmed : trimmed.substr(cut + 1);
    return (parent == "/" ? "" : parent) + "/" + name;
  }

 private:
  struct NamedPending {
    int folder;  // held open until the file is committed or discarded
    std::string name;
  };

  PathInfo ProbeEntry(int folder, const char* name, int flags, std::error_code& ec) const {
    PathInfo info;
    struct stat st {};
    if (fstatat(folder, name, &st, flags) != 0) {
      if (errno != ENOENT && errno != ENOTDIR) ec = LastError();
      return info;
    }
    Describe(st, info);
    return info;
  }

  void Describe(const struct stat& st, PathInfo& info) const {
    info.exists = true;
    info.is_file = S_ISREG(st.st_mode);
    info.is_folder = S_ISDIR(st.st_mode);
    info.readable = info.is_file && credentials_.May(st, S_IRUSR);
    info.writable = (st.st_mode & S_IWUSR) != 0 && credentials_.May(st, S_IWUSR);
    info.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    info.modified_nanoseconds = static_cast<std::int32_t>(st.st_mtim.tv_nsec);
    info.size = static_cast<std::uint64_t>(st.st_size);
    info.permissions = static_cast<std::uint32_t>(st.st_mode & 07777);
    info.id = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  }

  // Opens a regular file for reading. Non-blocking, so that a FIFO can never
  // hang the program; the flag means nothing for the regular files that get
  // through.
  FileHandle OpenFile(int folder, const char* name, int flags, PathInfo& info,
                      std::error_code& ec) {
    const int fd = openat(folder, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags);
    if (fd < 0) {
      ec = LastError();
      return kNoFile;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ec = S_ISDIR(st.st_mode) ? std::make_error_code(std::errc::is_a_directory)
                               : std::make_error_code(std::errc::invalid_argument);
      close(fd);
      return kNoFile;
    }
    Describe(st, info);
    // Fewer blocks than bytes: the file has holes, which the copy keeps.
    if (st.st_blocks * 512 < st.st_size) {
      const std::lock_guard lock(mutex_);
      sparse_.insert(fd);
    }
    return fd;
  }

  // Gives a finished named temporary file its name, never replacing a file
  // that took that name meanwhile unless asked to.
  bool PlaceNamed(const NamedPending& pending, int folder, const std::string& name, bool replace,
                  bool& linked) {
    const char* temporary = pending.name.c_str();
    if (replace) return renameat(pending.folder, temporary, folder, name.c_str()) == 0;
    // A hard link where the file system has them (FAT and many network file
    // systems do not), else a rename that refuses to replace.
    if (features_.May(folder, Feature::kHardLinks)) {
      if (linkat(pending.folder, temporary, folder, name.c_str(), 0) == 0) {
        linked = true;  // the temporary name goes once the file is closed
        return true;
      }
      if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EMLINK) return false;
      // Too many links is this file's matter; the others are the file system's.
      if (errno != EMLINK) features_.Refused(folder, Feature::kHardLinks);
    }
    if (features_.May(folder, Feature::kRenameNoReplace)) {
      if (renameat2(pending.folder, temporary, folder, name.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
      }
      if (errno != EINVAL && errno != ENOSYS) return false;
      features_.Refused(folder, Feature::kRenameNoReplace);
    }
    // The last resort looks before it renames.
    struct stat st {};
    if (fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      errno = EEXIST;
      return false;
    }
    return renameat(pending.folder, temporary, folder, name.c_str()) == 0;
  }

  // Gives an unnamed file its name. A replacement first gets a hidden name
  // of its own and is then renamed over the old file in one step.
  bool PlaceUnnamed(int fd, int folder, const std::string& name, bool replace) {
    if (!replace) return LinkUnnamed(fd, folder, name);
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string temporary = TemporaryName();
      if (!LinkUnnamed(fd, folder, temporary)) {
        if (errno == EEXIST) continue;
        return false;
      }
      if (renameat(folder, temporary.c_str(), folder, name.c_str()) == 0) return true;
      const int error = errno;
      unlinkat(folder, temporary.c_str(), 0);
      errno = error;
      return false;
    }
    return false;
  }

  // Linking the descriptor itself needs a right that not every user has;
  // the /proc link works for everyone.
  bool LinkUnnamed(int fd, int folder, const std::string& name) {
    if (link_descriptors_.load(std::memory_order_relaxed)) {
      if (linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return true;
      if (errno != EPERM && errno != ENOENT && errno != EINVAL) return false;
      link_descriptors_.store(false, std::memory_order_relaxed);
    }
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, link.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    const int error = errno;
    if (error == ENOENT && access("/proc/self/fd", F_OK) != 0) {
      features_.RefusedEverywhere(Feature::kUnnamedFiles);
    }
    errno = error;
    return false;
  }

  using Feature = FeatureMemory::Feature;

  std::optional<NamedPending> NamedOf(int fd) {
    const std::lock_guard lock(mutex_);
    const auto named = named_.find(fd);
    return named == named_.end() ? std::nullopt : std::optional<NamedPending>(named->second);
  }
  bool IsSparse(int fd) {
    const std::lock_guard lock(mutex_);
    return sparse_.contains(fd);
  }

  const Credentials credentials_;
  FileTransfer transfer_;
  std::atomic<bool> link_descriptors_ = true;
  FeatureMemory features_;
  std::mutex mutex_;                             // guards the two below
  std::unordered_map<int, NamedPending> named_;  // pending files that have a temporary name
  std::unordered_set<int> sparse_;               // open sources with holes
};

}  // namespace

FileSystem& NativeFileSystem() {
  static PosixFileSystem file_system{[] {
    RaiseOpenFileLimit();
    return PosixFeatures{};
  }()};
  return file_system;
}

std::unique_ptr<FileSystem> MakePosixFileSystem(PosixFeatures features) {
  return std::make_unique<PosixFileSystem>(features);
}

}  // namespace velunar::platform
