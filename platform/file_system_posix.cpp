// POSIX file system: the only file that calls the operating system's file
// services directly.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string_view>
#include <unordered_map>

#include "platform/credentials_posix.h"
#include "platform/file_system.h"
#include "platform/file_system_posix.h"
#include "platform/folder_cache_posix.h"

namespace velunar::platform {
namespace {

std::error_code LastError() {
  return {errno, std::generic_category()};
}

int Fd(FileHandle file) {
  return static_cast<int>(file);
}

// A short name of fixed length, so that a target name of the file system's
// full length still has room beside it.
std::string TemporaryName() {
  static std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(getpid())};
  static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz234567";
  std::string name = ".velunar-";
  std::uint64_t bits = random();
  for (int i = 0; i < 10; ++i, bits >>= 5) name += kDigits[bits & 31U];
  return name + ".tmp";
}

std::string FolderOf(const std::string& path) {
  const std::size_t cut = path.find_last_of('/');
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

class PosixFileSystem final : public FileSystem {
 public:
  explicit PosixFileSystem(PosixFeatures features) : features_(features) {
    // Naming an unnamed file needs /proc or a right that only root has.
    if (geteuid() != 0 && access("/proc/self/fd", F_OK) != 0) features_.unnamed_files = false;
  }

  PathInfo Probe(const std::string& path, std::error_code& ec) override {
    PathInfo info;
    struct stat st {};
    const FolderCache::Place place = folders_.Resolve(path);
    if (fstatat(place.folder, place.name, &st, 0) != 0) {
      if (errno != ENOENT && errno != ENOTDIR) ec = LastError();
      return info;
    }
    info.exists = true;
    info.is_file = S_ISREG(st.st_mode);
    info.is_folder = S_ISDIR(st.st_mode);
    info.readable = info.is_file && credentials_.May(st, S_IRUSR);
    info.writable = (st.st_mode & S_IWUSR) != 0 && credentials_.May(st, S_IWUSR);
    info.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    info.size = static_cast<std::uint64_t>(st.st_size);
    return info;
  }

  FileHandle OpenRead(const std::string& path, std::uint64_t& length,
                      std::error_code& ec) override {
    // Non-blocking, so that a FIFO can never hang the program; the flag means
    // nothing for the regular files that get through.
    const FolderCache::Place place = folders_.Resolve(path);
    const int fd = openat(place.folder, place.name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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
    length = static_cast<std::uint64_t>(st.st_size);
    return fd;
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
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) ec = LastError();
    return fd < 0 ? kNoFile : fd;
  }

  std::size_t Read(FileHandle file, void* buffer, std::size_t count, std::error_code& ec) override {
    std::size_t done = 0;
    while (done < count) {
      const ssize_t got = read(Fd(file), static_cast<char*>(buffer) + done, count - done);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        ec = LastError();
        break;
      }
      if (got == 0) break;
      done += static_cast<std::size_t>(got);
    }
    return done;
  }

  std::size_t Write(FileHandle file, const void* data, std::size_t count,
                    std::error_code& ec) override {
    std::size_t done = 0;
    while (done < count) {
      const ssize_t put = write(Fd(file), static_cast<const char*>(data) + done, count - done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        ec = put < 0 ? LastError() : std::make_error_code(std::errc::no_space_on_device);
        break;
      }
      done += static_cast<std::size_t>(put);
    }
    return done;
  }

  void Transfer(FileHandle from, FileHandle to, std::uint64_t count, std::error_code& ec) override {
    while (count > 0 && kernel_copy_) {
      const ssize_t moved =
          copy_file_range(Fd(from), nullptr, Fd(to), nullptr, static_cast<std::size_t>(count), 0);
      if (moved > 0) {
        count -= static_cast<std::uint64_t>(moved);
        continue;
      }
      if (moved == 0) {  // the source ended before its length
        ec = std::make_error_code(std::errc::io_error);
        return;
      }
      if (errno == EINTR) continue;
      if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
        if (errno == ENOSYS) kernel_copy_ = false;
        break;  // this pair of files needs the copy through our buffer
      }
      ec = LastError();
      return;
    }
    std::array<char, 16384> buffer;
    while (count > 0) {
      const std::size_t want =
          static_cast<std::size_t>(std::min<std::uint64_t>(count, buffer.size()));
      const std::size_t got = Read(from, buffer.data(), want, ec);
      if (ec) return;
      if (got < want) {
        ec = std::make_error_code(std::errc::io_error);
        return;
      }
      Write(to, buffer.data(), got, ec);
      if (ec) return;
      count -= got;
    }
  }

  FileHandle CreatePending(const std::string& target, bool replace, std::error_code& ec) override {
    const std::string folder = FolderOf(target);
    int fd = -1;
    // A new file is made without a name and linked in when complete: one
    // directory change instead of two, and nothing left if the program dies.
    if (!replace && features_.unnamed_files) {
      const FolderCache::Place place = folders_.Resolve(target);
      fd = place.folder == AT_FDCWD
               ? open(folder.empty() ? "." : folder.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666)
               : openat(place.folder, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666);
      if (fd >= 0) return fd;
      if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        ec = LastError();
        return kNoFile;
      }
    }
    std::string temporary;
    fd = static_cast<int>(CreateTemporary(folder, temporary, ec));
    if (fd < 0) return kNoFile;
    struct stat st {};
    if (replace && stat(target.c_str(), &st) == 0) fchmod(fd, st.st_mode & 07777);
    named_[fd] = std::move(temporary);
    return fd;
  }

  void CommitPending(FileHandle file, const std::string& target, bool replace,
                     std::error_code& ec) override {
    const auto named = named_.find(Fd(file));
    if (named == named_.end()) {
      if (!LinkUnnamed(Fd(file), target)) ec = LastError();
      Close(file, ec);
      return;
    }
    const std::string temporary = std::move(named->second);
    named_.erase(named);
    Close(file, ec);
    if (!ec) {
      const bool placed =
          replace ? rename(temporary.c_str(), target.c_str()) == 0 : PlaceNew(temporary, target);
      if (!placed) ec = LastError();
    }
    if (ec) unlink(temporary.c_str());
  }

  void DiscardPending(FileHandle file) override {
    std::error_code ignored;
    Close(file, ignored);
    if (const auto named = named_.find(Fd(file)); named != named_.end()) {
      unlink(named->second.c_str());
      named_.erase(named);
    }
  }

  void Close(FileHandle file, std::error_code& ec) override {
    if (file != kNoFile && close(Fd(file)) != 0 && !ec) ec = LastError();
  }

  void Remove(const std::string& path, std::error_code& ec) override {
    if (unlink(path.c_str()) != 0) ec = LastError();
  }

  std::vector<FolderEntry> ListFolder(const std::string& path, bool follow_link,
                                      std::error_code& ec) override {
    folders_.Clear();
    std::vector<FolderEntry> entries;
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (follow_link ? 0 : O_NOFOLLOW);
    // A trailing "/" would make the system follow a link after all.
    const int fd = open(WithoutTrailingSeparators(path).c_str(), flags);
    if (fd < 0) {
      ec = LastError();
      return entries;
    }
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
      ec = LastError();
      close(fd);
      return entries;
    }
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

  using FileSystem::FolderExists;
  bool FolderExists(const std::string& path, bool follow_link) override {
    struct stat st {};
    // A trailing "/" would make lstat follow a link after all.
    const int found =
        follow_link ? stat(path.c_str(), &st) : lstat(WithoutTrailingSeparators(path).c_str(), &st);
    return found == 0 && S_ISDIR(st.st_mode);
  }

  void KeepFoldersOpen(bool on) override { folders_.SetOn(on); }

  bool DriveExists(std::string_view path) override { return !path.empty() && path[0] == '/'; }

  void CreateFolder(const std::string& path, std::error_code& ec) override {
    if (mkdir(path.c_str(), 0777) != 0) ec = LastError();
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
  // Gives a finished temporary file the target's name, never replacing a file
  // that took that name meanwhile. A hard link does it where the file system
  // has them (FAT and many network file systems do not), else a rename that
  // refuses to replace.
  bool PlaceNew(const std::string& temporary, const std::string& target) {
    if (features_.hard_links) {
      if (link(temporary.c_str(), target.c_str()) == 0) {
        unlink(temporary.c_str());
        return true;
      }
      if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EMLINK) return false;
    }
    // Tried anew for every file: one target on FAT must not lower the
    // guarantees for the others.
    if (features_.rename_noreplace) {
      if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
      }
      if (errno != EINVAL && errno != ENOSYS) return false;
    }
    // The last resort looks before it renames.
    struct stat st {};
    if (lstat(target.c_str(), &st) == 0) {
      errno = EEXIST;
      return false;
    }
    return rename(temporary.c_str(), target.c_str()) == 0;
  }

  // Gives an unnamed file its name. Linking the descriptor itself needs a
  // right that not every user has; the /proc link works for everyone.
  bool LinkUnnamed(int fd, const std::string& target) {
    const FolderCache::Place place = folders_.Resolve(target);
    if (link_descriptors_) {
      if (linkat(fd, "", place.folder, place.name, AT_EMPTY_PATH) == 0) return true;
      if (errno != EPERM && errno != ENOENT && errno != EINVAL) return false;
      link_descriptors_ = false;
    }
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, link.c_str(), place.folder, place.name, AT_SYMLINK_FOLLOW) == 0) {
      return true;
    }
    const int error = errno;
    if (error == ENOENT && !FolderExists("/proc/self/fd")) features_.unnamed_files = false;
    errno = error;
    return false;
  }

  Credentials credentials_;
  FolderCache folders_;
  bool link_descriptors_ = true;
  bool kernel_copy_ = true;
  PosixFeatures features_;
  std::unordered_map<int, std::string> named_;  // pending files that have a temporary name
};

}  // namespace

FileSystem& NativeFileSystem() {
  static PosixFileSystem file_system{PosixFeatures{}};
  return file_system;
}

std::unique_ptr<FileSystem> MakePosixFileSystem(PosixFeatures features) {
  return std::make_unique<PosixFileSystem>(features);
}

}  // namespace velunar::platform
