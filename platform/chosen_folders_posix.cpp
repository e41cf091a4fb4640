// The chosen folders in a run by root: the way to each is taken one name at
// a time from "/", as the kernel takes it, and every user who could have
// steered it is asked whether she could have gone there herself.
#include "platform/chosen_folders_posix.h"

#include "platform/errors.h"
#include "platform/path_names_posix.h"

#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace velunar::platform {
namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

constexpr int kOpenFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

std::error_code Errno(int number) {
  return {number, std::generic_category()};
}

std::error_code Refused() {
  return Error::kWayOfAnotherUser;
}

// A descriptor that is closed when it goes.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }
  int get() const { return fd_; }

 private:
  void Close() {
    if (fd_ >= 0) close(fd_);
  }
  int fd_ = -1;
};

// One place on the way: a folder or link held without being opened for
// reading (O_PATH), and what it was when it was reached.
struct Place {
  Descriptor fd;
  struct stat st {};
};

// A user's groups as the system lists them for her login; none for a user
// without an account, who then counts in no group at all.
std::vector<gid_t> GroupsOf(uid_t uid) {
  const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  while (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
         buffer.size() < (1U << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  if (found == nullptr) return {};
  std::vector<gid_t> groups(32);
  for (;;) {
    int count = static_cast<int>(groups.size());
    if (getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) >= 0) {
      groups.resize(static_cast<std::size_t>(count));
      return groups;
    }
    if (groups.size() >= 65536) return {found->pw_gid};
    groups.resize(std::max(static_cast<std::size_t>(count), groups.size() * 2));
  }
}

// Someone who had a hand in the way: a user other than root, or whoever may
// change the entries of a shared folder (the members of its group, anyone).
struct Controller {
  bool is_user = false;
  uid_t uid = 0;
  std::vector<gid_t> groups;  // of a shared folder's group: just that group
  bool any_user = false;      // anyone at all: no group is counted
  // She owns a link that was followed, or controlled the way when a link or
  // ".." was taken: she could have led it anywhere.
  bool steers = false;

  bool Owns(const struct stat& st) const { return is_user && st.st_uid == uid; }

  // Whether she has all of `rights` (owner bits: S_IRUSR, S_IWUSR, S_IXUSR)
  // on a folder, by its mode bits. An owner may give herself any right.
  bool May(const struct stat& st, mode_t rights) const {
    if (Owns(st)) return true;
    const bool member = std::find(groups.begin(), groups.end(), st.st_gid) != groups.end();
    const mode_t granted = member ? st.st_mode << 3 : st.st_mode << 6;
    return (granted & rights) == rights;
  }

  // Whether she may rename or replace the entry `entry` of `folder`.
  bool MayReplace(const struct stat& folder, const struct stat& entry) const {
    if (!May(folder, S_IWUSR | S_IXUSR)) return false;
    return (folder.st_mode & S_ISVTX) == 0 || Owns(folder) || Owns(entry);
  }
};

// The way to one chosen folder, taken as the kernel takes it.
class Way {
 public:
  explicit Way(ChosenUse use) : use_(use) {}

  // The folder that `path` names, held with O_PATH; an empty descriptor and
  // `ec` set when it cannot be reached or the way is refused.
  Descriptor Follow(const std::string& path, std::error_code& ec) {
    if (path.empty()) {
      ec = Errno(ENOENT);
      return {};
    }
    if (path.size() >= PATH_MAX) {
      ec = Errno(ENAMETOOLONG);
      return {};
    }
    std::vector<std::string> names;  // still to take, the next one last
    PushPathNames(names, path);
    // A relative path is taken from "/" through the current folder's path,
    // so that the whole way is judged.
    if (path.front() != '/') {
      std::string current(PATH_MAX, '\0');
      if (getcwd(current.data(), current.size()) == nullptr) {
        ec = Errno(errno);
        return {};
      }
      PushPathNames(names, current.c_str());
    }
    Place here;
    if (!OpenRoot(here, ec)) return {};
    Place holder;  // the folder `here` was found in by its name, if it was
    int links = 0;
    while (!names.empty()) {
      const std::string name = std::move(names.back());
      names.pop_back();
      if (name == ".") continue;
      if (!MaySearch(here.st)) {
        ec = Refused();
        return {};
      }
      if (name == "..") {
        // The parent of the folder reached, which after a link is the
        // parent of the link's target. Whoever controls the way could have
        // moved the folder that ".." leaves: from here she steers.
        Place up;
        if (!OpenAt(here, "..", O_DIRECTORY, up, ec)) return {};
        Steer();
        holder = Place();
        here = std::move(up);
        Arrive(here.st);
        continue;
      }
      Place next;
      if (!OpenEntry(here, name, next, ec)) return {};
      if (S_ISLNK(next.st.st_mode)) {
        std::string target;
        if (++links > kMaxLinks) {
          ec = Errno(ELOOP);
          return {};
        }
        if (!ReadLink(next, target, ec)) return {};
        // A link may lead anywhere: its owner, and whoever could have put
        // it where it stands, steer from here.
        Steer();
        if (next.st.st_uid != 0) AddUser(next.st.st_uid, true);
        PushPathNames(names, target);
        if (target.front() == '/') {
          holder = Place();
          if (!OpenRoot(here, ec)) return {};
        }
        continue;
      }
      if (!S_ISDIR(next.st.st_mode)) {
        ec = Errno(ENOTDIR);
        return {};
      }
      holder = std::move(here);
      here = std::move(next);
      Arrive(here.st);
    }
    if (!MayUse(here.st, holder.fd.get() >= 0 ? &holder.st : nullptr)) {
      ec = Refused();
      return {};
    }
    return std::move(here.fd);
  }

 private:
  bool OpenRoot(Place& place, std::error_code& ec) {
    Place root;
    root.fd = Descriptor(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (root.fd.get() < 0 || fstat(root.fd.get(), &root.st) != 0) {
      ec = Errno(errno);
      return false;
    }
    place = std::move(root);
    Arrive(place.st);
    return true;
  }

  static bool OpenAt(const Place& folder, const std::string& name, int flags, Place& place,
                     std::error_code& ec) {
    place.fd = Descriptor(openat(folder.fd.get(), name.c_str(), O_PATH | O_CLOEXEC | flags));
    if (place.fd.get() < 0 || fstat(place.fd.get(), &place.st) != 0) {
      ec = Errno(errno);
      return false;
    }
    return true;
  }

  // An entry as it is, a link not followed. A folder is asked for as a
  // folder first, so that an automounted folder is mounted as open() would.
  static bool OpenEntry(const Place& folder, const std::string& name, Place& place,
                        std::error_code& ec) {
    if (OpenAt(folder, name, O_DIRECTORY | O_NOFOLLOW, place, ec)) return true;
    // A link, or anything else that is not a folder.
    if (ec != std::errc::not_a_directory && ec != std::errc::too_many_symbolic_link_levels) {
      return false;
    }
    ec.clear();
    return OpenAt(folder, name, O_NOFOLLOW, place, ec);
  }

  // The text of the very link held, which no one can swap meanwhile.
  static bool ReadLink(const Place& link, std::string& target, std::error_code& ec) {
    target.assign(PATH_MAX, '\0');
    const ssize_t length = readlinkat(link.fd.get(), "", target.data(), target.size());
    if (length < 0) {
      ec = Errno(errno);
      return false;
    }
    if (length == 0 || static_cast<std::size_t>(length) >= target.size()) {
      ec = Errno(length == 0 ? ENOENT : ENAMETOOLONG);
      return false;
    }
    target.resize(static_cast<std::size_t>(length));
    return true;
  }

  // A folder reached: its owner, and whoever else may change its entries,
  // controls what comes after it.
  void Arrive(const struct stat& st) {
    if (st.st_uid != 0) AddUser(st.st_uid, false);
    if ((st.st_mode & S_ISVTX) != 0) return;  // others may not move what is not theirs
    if ((st.st_mode & (S_IWGRP | S_IXGRP)) == (S_IWGRP | S_IXGRP)) AddShared(st.st_gid, false);
    if ((st.st_mode & (S_IWOTH | S_IXOTH)) == (S_IWOTH | S_IXOTH)) AddShared(0, true);
  }

  void AddUser(uid_t uid, bool steers) {
    for (Controller& c : controllers_) {
      if (c.is_user && c.uid == uid) {
        c.steers = c.steers || steers;
        return;
      }
    }
    controllers_.push_back(
        {.is_user = true, .uid = uid, .groups = GroupsOf(uid), .steers = steers});
  }

  void AddShared(gid_t gid, bool any_user) {
    for (const Controller& c : controllers_) {
      if (!c.is_user && c.any_user == any_user && (any_user || c.groups.front() == gid)) return;
    }
    Controller shared;
    shared.any_user = any_user;
    if (!any_user) shared.groups = {gid};
    controllers_.push_back(std::move(shared));
  }

  void Steer() {
    for (Controller& c : controllers_) c.steers = true;
  }

  // Whom the way is judged for. A source is judged for everyone who had a
  // hand in it: even by moving folders within her own she could bring one
  // that she may not read under the chosen name. A target only for those who
  // steer: what she could bring under its name by moving folders she could
  // as well replace with her own, so writing there gives her nothing.
  bool Judged(const Controller& c) const { return use_ == ChosenUse::kRead || c.steers; }

  bool MaySearch(const struct stat& folder) const {
    return std::all_of(controllers_.begin(), controllers_.end(),
                       [&](const Controller& c) { return !Judged(c) || c.May(folder, S_IXUSR); });
  }

  // The chosen folder itself: a source she may read, a target she may write
  // or, found in a folder where she may replace it, could have made herself.
  bool MayUse(const struct stat& folder, const struct stat* holder) const {
    return std::all_of(controllers_.begin(), controllers_.end(), [&](const Controller& c) {
      if (!Judged(c)) return true;
      if (use_ == ChosenUse::kRead) return c.May(folder, S_IRUSR | S_IXUSR);
      return c.May(folder, S_IWUSR | S_IXUSR) ||
             (holder != nullptr && c.MayReplace(*holder, folder));
    });
  }

  ChosenUse use_;
  std::vector<Controller> controllers_;
};

}  // namespace

int OpenChosenFolder(const std::string& path, ChosenUse use, std::error_code& ec) {
  if (geteuid() != 0) {
    const int fd = open(path.c_str(), kOpenFlags);
    if (fd < 0) ec = Errno(errno);
    return fd;
  }
  // What open() would see of the path.
  const Descriptor folder = Way(use).Follow(path.c_str(), ec);
  if (folder.get() < 0) return -1;
  const int fd = openat(folder.get(), ".", kOpenFlags);
  if (fd < 0) ec = Errno(errno);
  return fd;
}

void CreateChosenFolder(const std::string& path, mode_t mode, std::error_code& ec) {
  if (geteuid() != 0) {
    if (mkdir(path.c_str(), mode) != 0) ec = Errno(errno);
    return;
  }
  std::string folder = path.c_str();
  if (folder.empty()) {
    ec = Errno(ENOENT);
    return;
  }
  if (folder.size() >= PATH_MAX) {
    ec = Errno(ENAMETOOLONG);
    return;
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const std::size_t cut = folder.rfind('/');
  const std::string name = cut == std::string::npos ? folder : folder.substr(cut + 1);
  // "/", "." and ".." are always there.
  if (name.empty() || name == "." || name == "..") {
    ec = Errno(EEXIST);
    return;
  }
  const std::string parent = cut == std::string::npos ? std::string(".")
                             : cut == 0               ? std::string("/")
                                                      : folder.substr(0, cut);
  const Descriptor held = Way(ChosenUse::kWrite).Follow(parent, ec);
  if (held.get() < 0) return;
  if (mkdirat(held.get(), name.c_str(), mode) != 0) ec = Errno(errno);
}

}  // namespace velunar::platform
