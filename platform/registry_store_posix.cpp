// The registry file on POSIX: where it lives, reading it, and changing it so
// that the file on disk is always either the old or the new complete file
// (a temporary file, written and synced, renamed over it) while an advisory
// lock on "<file>.lock" keeps two running programs from losing each other's
// changes. Only this file calls the operating system for the registry.
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

#include "platform/path_names_posix.h"
#include "platform/registry_store.h"
#include "platform/stale_temporaries_posix.h"

namespace velunar::platform {
namespace {

constexpr mode_t kFileMode = 0600;
constexpr mode_t kFolderMode = 0700;
// "<file>.tmp-" and the six letters or digits that mkostemp puts in place of XXXXXX.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryLetters = 6;
constexpr std::string_view kTemporaryLetterSet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Closes a descriptor when it goes out of scope (which also drops a flock).
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return {};
}

// Whether `st` is something that can hold a registry file: a regular file.
// A folder in its place is a file that cannot be read (kFailed); a device, a
// pipe or a socket counts as a damaged file, and is never opened for reading
// when stat shows it, so a pipe cannot block and /dev/zero cannot fill memory.
RegistryStore::ReadResult Kind(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return RegistryStore::ReadResult::kFailed;
  if (!S_ISREG(st.st_mode)) return RegistryStore::ReadResult::kDamaged;
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxRegistryFileBytes) {
    return RegistryStore::ReadResult::kDamaged;
  }
  return RegistryStore::ReadResult::kRead;
}

RegistryStore::ReadResult ReadWhole(const std::string& path, std::string& text) {
  text.clear();
  if (path.empty()) return RegistryStore::ReadResult::kMissing;
  if (!RegistryPathIsRootsOwn(path)) return RegistryStore::ReadResult::kRefused;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? RegistryStore::ReadResult::kMissing
                                               : RegistryStore::ReadResult::kFailed;
  }
  if (const auto kind = Kind(st); kind != RegistryStore::ReadResult::kRead) return kind;
  // Without blocking: something put in the file's place since the stat above
  // (a pipe) answers at once, and is then refused by its type.
  const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return RegistryStore::ReadResult::kMissing;
    return errno == ENXIO ? RegistryStore::ReadResult::kDamaged  // a socket
                          : RegistryStore::ReadResult::kFailed;
  }
  if (fstat(file.get(), &st) != 0) return RegistryStore::ReadResult::kFailed;
  if (const auto kind = Kind(st); kind != RegistryStore::ReadResult::kRead) return kind;
  // One buffer of the file's size; a file that grows past the limit while it
  // is read is damaged all the same.
  text.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t size = 0;
  while (true) {
    if (size == text.size()) {
      if (size > kMaxRegistryFileBytes) {
        text.clear();
        return RegistryStore::ReadResult::kDamaged;
      }
      text.resize(std::min(text.size() * 2, kMaxRegistryFileBytes + 1));
    }
    const ssize_t count = read(file.get(), text.data() + size, text.size() - size);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      text.clear();
      return RegistryStore::ReadResult::kFailed;
    }
    size += static_cast<std::size_t>(count);
  }
  text.resize(size);
  return RegistryStore::ReadResult::kRead;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates the missing folders of `folder`, readable by the owner only.
bool MakeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), kFolderMode) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat st {};
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A link to the registry file (as dotfile managers make) stays a link: the
// file it points to is the one replaced.
// A link whose file does not exist yet is followed all the same.
std::string LinkTarget(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(current.c_str(), target.data(), target.size());
    if (length <= 0) return current;
    target.resize(static_cast<std::size_t>(length));
    if (target.front() != '/') {
      const std::size_t cut = current.find_last_of('/');
      if (cut != std::string::npos) target = current.substr(0, cut + 1) + target;
    }
    current = std::move(target);
  }
  return current;
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t count = write(fd, text.data() + done, text.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    done += static_cast<std::size_t>(count);
  }
  return true;
}

void SyncFolder(const std::string& folder) {
  const Descriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) fsync(fd.get());
}

// Write, sync, rename: a crash at any moment leaves the old or the new file.
bool WriteAtomically(const std::string& path, const std::string& text) {
  std::string temporary = path + std::string(kTemporaryMark) + "XXXXXX";
  Descriptor file(mkostemp(temporary.data(), O_CLOEXEC));
  if (file.get() < 0) return false;
  const bool written = fchmod(file.get(), kFileMode) == 0 && WriteAll(file.get(), text) &&
                       fsync(file.get()) == 0 && file.Close() &&
                       rename(temporary.c_str(), path.c_str()) == 0;
  if (!written) {
    unlink(temporary.c_str());
    return false;
  }
  SyncFolder(FolderOf(path));
  return true;
}

// Moves an unreadable file to "<file>.corrupt-YYYYMMDD-HHMMSS" (with "-2",
// "-3", ... when that name is taken) so that nothing is lost silently.
bool SetAside(const std::string& path) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char stamp[32] = "";
  if (localtime_r(&now, &local) != nullptr)
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path + ".corrupt-" + stamp;
  std::string candidate = base;
  struct stat st {};
  for (int number = 2; lstat(candidate.c_str(), &st) == 0; ++number) {
    candidate = base + "-" + std::to_string(number);
  }
  return rename(path.c_str(), candidate.c_str()) == 0;
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A writer killed between creating its temporary file and the rename leaves
// "<file>.tmp-XXXXXX" behind. Removes such files by the rule of every
// temporary file of ours (temporary_names.h): plain files of this user,
// unchanged for ten minutes; links, folders and every other name are left
// alone. Called under the lock, so no writer of ours is at work.
void RemoveStaleTemporaries(const std::string& path) {
  const std::string prefix = NameOf(path) + std::string(kTemporaryMark);
  const int folder_fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd < 0) return;
  RemoveStaleTemporariesAt(folder_fd, {prefix, kTemporaryLetters, kTemporaryLetterSet, ""});
  close(folder_fd);
}

// The user's read-only file is never replaced: its owner's write bit is clear
// (which holds for root too), or this program may not open it for writing.
bool IsReadOnly(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return false;
  return (st.st_mode & S_IWUSR) == 0 || access(path.c_str(), W_OK) != 0;
}

class PosixRegistryStore final : public RegistryStore {
 public:
  ReadResult Read(std::string& text) override { return ReadWhole(RegistryFilePath(), text); }

  RegStatus Modify(
      const std::function<Decision(const std::string& text, bool exists)>& decide) override {
    const std::string named = RegistryFilePath();
    if (named.empty()) return ERROR_REGISTRY_IO_FAILED;
    if (!RegistryPathIsRootsOwn(named)) return ERROR_ACCESS_DENIED;
    const std::string path = LinkTarget(named);
    // Something that is not a regular file is never moved aside or replaced
    // (think of /dev/null named as the registry), and no lock file is made
    // beside it.
    if (struct stat st{}; stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      return ERROR_REGISTRY_IO_FAILED;
    }
    if (!MakeFolders(FolderOf(path))) return ERROR_REGISTRY_IO_FAILED;
    // The folders made just now, and whatever appeared meanwhile, are checked again.
    if (!RegistryPathIsRootsOwn(named)) return ERROR_ACCESS_DENIED;
    const std::string lock_path = path + ".lock";
    // The lock file is the program's own: never a link to follow, never a pipe to wait on.
    const Descriptor lock(
        open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, kFileMode));
    if (lock.get() < 0) return ERROR_REGISTRY_IO_FAILED;
    while (flock(lock.get(), LOCK_EX) != 0) {
      if (errno != EINTR) return ERROR_REGISTRY_IO_FAILED;
    }
    // Another program may have changed the file since this one last read it.
    std::string text;
    const ReadResult read = ReadWhole(path, text);
    if (read == ReadResult::kRefused) return ERROR_ACCESS_DENIED;
    if (read == ReadResult::kFailed) return ERROR_REGISTRY_IO_FAILED;
    if (read == ReadResult::kDamaged) {
      struct stat st {};
      if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return ERROR_REGISTRY_IO_FAILED;
    }
    // A file too large to read counts as one that does not parse: the change
    // starts from an empty registry and the file goes aside before the new
    // one takes its place.
    Decision decision = decide(text, read == ReadResult::kRead);
    if (read == ReadResult::kDamaged) decision.set_aside = decision.text.has_value();
    const bool changes = decision.set_aside || decision.text;
    if (changes && read != ReadResult::kMissing && IsReadOnly(path)) return ERROR_ACCESS_DENIED;
    if (decision.set_aside && !SetAside(path)) return ERROR_REGISTRY_IO_FAILED;
    if (decision.text) {
      if (!WriteAtomically(path, *decision.text)) return ERROR_REGISTRY_IO_FAILED;
      RemoveStaleTemporaries(path);
    }
    return decision.status;
  }
};

}  // namespace

std::string RegistryFilePath() {
  if (const char* path = std::getenv("VELUNAR_REGISTRY"); path != nullptr && *path != '\0') {
    return path;
  }
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules say.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
    return std::string(config) + "/velunar/registry.reg";
  }
  const std::string home = HomeFolder();
  return home.empty() ? std::string() : home + "/.config/velunar/registry.reg";
}

bool RegistryPathIsRootsOwn(const std::string& path) {
  if (geteuid() != 0 || path.empty()) return true;
  // The parts still to walk, the next one last; `reached` never holds a link.
  std::vector<std::string> parts;
  std::string reached;
  if (path.front() != '/') {
    std::string current(PATH_MAX, '\0');
    if (getcwd(current.data(), current.size()) == nullptr) return false;
    current.resize(current.find('\0'));
    PushPathNames(parts, path);
    PushPathNames(parts, current);
  } else {
    PushPathNames(parts, path);
  }
  int links = 0;
  while (!parts.empty()) {
    const std::string part = std::move(parts.back());
    parts.pop_back();
    if (part == ".") continue;
    if (part == "..") {
      reached.erase(reached.rfind('/') == std::string::npos ? 0 : reached.rfind('/'));
      continue;
    }
    const std::string next = reached + "/" + part;
    struct stat st {};
    if (lstat(next.c_str(), &st) != 0) {
      // What does not exist yet is made by root itself, below folders of root.
      return errno == ENOENT || errno == ENOTDIR;
    }
    if (st.st_uid != 0) return false;
    if (!S_ISLNK(st.st_mode)) {
      reached = next;
      continue;
    }
    if (++links > 40) return false;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(next.c_str(), target.data(), target.size());
    if (length <= 0) return false;
    target.resize(static_cast<std::size_t>(length));
    PushPathNames(parts, target);
    if (target.front() == '/') reached.clear();
  }
  return true;
}

RegistryStore& NativeRegistryStore() {
  static PosixRegistryStore store;
  return store;
}

}  // namespace velunar::platform
