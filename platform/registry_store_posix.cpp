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

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <string_view>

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

RegistryStore::ReadResult ReadWhole(const std::string& path, std::string& text) {
  text.clear();
  if (path.empty()) return RegistryStore::ReadResult::kMissing;
  const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    return errno == ENOENT || errno == ENOTDIR ? RegistryStore::ReadResult::kMissing
                                               : RegistryStore::ReadResult::kFailed;
  }
  char buffer[16384];
  while (true) {
    const ssize_t count = read(file.get(), buffer, sizeof buffer);
    if (count == 0) return RegistryStore::ReadResult::kRead;
    if (count < 0) {
      if (errno == EINTR) continue;
      return RegistryStore::ReadResult::kFailed;
    }
    text.append(buffer, static_cast<std::size_t>(count));
  }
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
    const std::string path = LinkTarget(named);
    if (!MakeFolders(FolderOf(path))) return ERROR_REGISTRY_IO_FAILED;
    const std::string lock_path = path + ".lock";
    const Descriptor lock(open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kFileMode));
    if (lock.get() < 0) return ERROR_REGISTRY_IO_FAILED;
    while (flock(lock.get(), LOCK_EX) != 0) {
      if (errno != EINTR) return ERROR_REGISTRY_IO_FAILED;
    }
    // Another program may have changed the file since this one last read it.
    std::string text;
    const ReadResult read = ReadWhole(path, text);
    if (read == ReadResult::kFailed) return ERROR_REGISTRY_IO_FAILED;
    const Decision decision = decide(text, read == ReadResult::kRead);
    const bool changes = decision.set_aside || decision.text;
    if (changes && read == ReadResult::kRead && IsReadOnly(path)) return ERROR_ACCESS_DENIED;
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

RegistryStore& NativeRegistryStore() {
  static PosixRegistryStore store;
  return store;
}

}  // namespace velunar::platform
