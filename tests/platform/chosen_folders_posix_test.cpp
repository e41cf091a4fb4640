// The chosen folders of a run by root, on a real tree that belongs partly to
// another user (nobody, 65534): her folders and links may not lead the run
// where she could not read (a source) or write (a target) herself. Anyone
// but root opens and makes them exactly as open() and mkdir() do.
#include "platform/chosen_folders_posix.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "tests/support/current_folder.h"
#include "tests/support/temp_folder.h"

namespace velunar::platform {
namespace {

using testing::TempFolder;

// The nobody user of Debian: another user than root, who runs the tests in CI.
constexpr uid_t kNobody = 65534;

enum class Owner { kRoot, kHer };

// The tree of every case, below a temporary folder T of root's (0755):
//
//   kok/           root 0700    a folder only root may enter
//     gizli/       root 0755
//   acik/          root 0755    root's, which everyone may read
//     alt/         root 0755
//     belge/       root 0700
//     dosya        a file
//   ortak/         root 0777    shared with everyone, without the sticky bit
//     kok/         root 0750    which root's group may read
//   grup/          root:nogroup 0770   shared with a group
//     kok/         root 0700
//   yapiskan/      root 1777    shared with everyone, with the sticky bit
//     kok/         root 0700
//     bag       -> kok          her link
//   bag-kok     -> kok/gizli    root's links
//   bag-bag     -> bag-kok
//   bag-alt     -> acik/alt
//   dongu       -> dongu
//   ev/            nobody 0755  her home
//     belge/       nobody 0700
//     kokun/       root 0700    a folder only root may enter, in her home
//     yedek/       root 0755    a target folder that root made in her home
//     kaynak    -> T/kok        her links
//     hedef     -> T/acik
//     ortakbag  -> T/ortak
//     kendi     -> belge
//     ac        -> T/acik/alt
//     zincir    -> ../bag-kok
//     kokbag    -> T/acik       root's link, in her home
//
// Run by anyone but root, nobody's parts are the running user's own.
class Tree {
 public:
  Tree() {
    Folder("", 0755, Owner::kRoot);
    Folder("kok", 0700, Owner::kRoot);
    Folder("kok/gizli", 0755, Owner::kRoot);
    Folder("acik", 0755, Owner::kRoot);
    Folder("acik/alt", 0755, Owner::kRoot);
    Folder("acik/belge", 0700, Owner::kRoot);
    testing::WriteFile(dir_ / "acik/dosya", "dosya");
    Folder("ortak", 0777, Owner::kRoot);
    Folder("ortak/kok", 0750, Owner::kRoot);
    Folder("grup", 0770, Owner::kRoot);
    SharedWithHerGroup("grup");
    Folder("grup/kok", 0700, Owner::kRoot);
    Folder("yapiskan", 01777, Owner::kRoot);
    Folder("yapiskan/kok", 0700, Owner::kRoot);
    Link("yapiskan/bag", "kok", Owner::kHer);
    Link("bag-kok", "kok/gizli", Owner::kRoot);
    Link("bag-bag", "bag-kok", Owner::kRoot);
    Link("bag-alt", "acik/alt", Owner::kRoot);
    Link("dongu", "dongu", Owner::kRoot);
    Folder("ev", 0755, Owner::kHer);
    Folder("ev/belge", 0700, Owner::kHer);
    Folder("ev/kokun", 0700, Owner::kRoot);
    Folder("ev/yedek", 0755, Owner::kRoot);
    Link("ev/kaynak", dir_ / "kok", Owner::kHer);
    Link("ev/hedef", dir_ / "acik", Owner::kHer);
    Link("ev/ortakbag", dir_ / "ortak", Owner::kHer);
    Link("ev/kendi", "belge", Owner::kHer);
    Link("ev/ac", dir_ / "acik/alt", Owner::kHer);
    Link("ev/zincir", "../bag-kok", Owner::kHer);
    Link("ev/kokbag", dir_ / "acik", Owner::kRoot);
  }

  // The tree's folder, ending with "/".
  const std::string& path() const { return dir_.path(); }
  std::string operator/(const std::string& relative) const { return dir_ / relative; }

 private:
  void Folder(const std::string& relative, mode_t mode, Owner owner) {
    const std::string path = dir_ / relative;
    if (!relative.empty()) {
      ASSERT_EQ(mkdir(path.c_str(), 0700), 0) << path;
    }
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
    Own(path, owner);
  }
  void Link(const std::string& relative, const std::string& target, Owner owner) {
    const std::string path = dir_ / relative;
    ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0) << path;
    Own(path, owner);
  }
  void SharedWithHerGroup(const std::string& relative) {
    if (geteuid() == 0) {
      ASSERT_EQ(chown((dir_ / relative).c_str(), 0, kNobody), 0);
    }
  }
  static void Own(const std::string& path, Owner owner) {
    if (owner == Owner::kHer && geteuid() == 0) {
      ASSERT_EQ(lchown(path.c_str(), kNobody, kNobody), 0) << path;
    }
  }

  TempFolder dir_;
};

// The folder a descriptor holds, below the tree, or the failure: "folder
// acik/alt", "error 13". Checks that the descriptor is one of open()'s.
std::string Opened(int fd, const std::error_code& ec, const Tree& tree) {
  if (ec == Error::kWayOfAnotherUser) return "refused";
  if (fd < 0) return "error " + std::to_string(ec.value());
  std::string held(PATH_MAX, '\0');
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t length = readlink(link.c_str(), held.data(), held.size());
  held.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  const std::string top = tree.path().substr(0, tree.path().size() - 1);
  if (held.starts_with(tree.path())) held.erase(0, tree.path().size());
  if (held == top) held = ".";
  const bool cloexec = (fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0;
  const bool reads = (fcntl(fd, F_GETFL) & (O_ACCMODE | O_PATH)) == O_RDONLY;
  close(fd);
  return "folder " + held + (cloexec ? "" : ", kept by exec") + (reads ? "" : ", not for reading");
}

// Runs each case both from the tree's own path and, relative, from inside it.
enum class PathForm { kAbsolute, kRelative };

std::string Given(const Tree& tree, PathForm form, const std::string& relative) {
  return form == PathForm::kAbsolute ? tree / relative : relative;
}

// The error column's mark of a way refused as another user's
// (Error::kWayOfAnotherUser); the other values are errno values.
constexpr int kRefused = -1;

struct OpenCase {
  const char* what;
  const char* path;  // below the tree
  ChosenUse use;
  const char* lands;  // the folder opened (no link on its way), or null
  int error;          // errno when nothing is opened
};

const OpenCase kOpenCases[] = {
    {"root's folder, as source", "acik", ChosenUse::kRead, "acik", 0},
    {"root's folder, as target", "acik", ChosenUse::kWrite, "acik", 0},
    {"her folder, as source", "ev/belge", ChosenUse::kRead, "ev/belge", 0},
    {"her folder, as target", "ev/belge", ChosenUse::kWrite, "ev/belge", 0},
    {"her link into a folder only root may enter", "ev/kaynak", ChosenUse::kRead, nullptr,
     kRefused},
    {"her link, and on below that folder", "ev/kaynak/gizli", ChosenUse::kRead, nullptr, kRefused},
    {"her link to root's folder that she may read, as source", "ev/hedef", ChosenUse::kRead, "acik",
     0},
    {"her link to root's folder that she may not write, as target", "ev/hedef", ChosenUse::kWrite,
     nullptr, kRefused},
    {"her link to a shared folder that she may write", "ev/ortakbag", ChosenUse::kWrite, "ortak",
     0},
    {"her link to her own folder, as target", "ev/kendi", ChosenUse::kWrite, "ev/belge", 0},
    {"root's link", "bag-kok", ChosenUse::kRead, "kok/gizli", 0},
    {"root's link, as target", "bag-kok", ChosenUse::kWrite, "kok/gizli", 0},
    {"root's link to root's link", "bag-bag", ChosenUse::kRead, "kok/gizli", 0},
    {"her link to root's link into a folder only root may enter", "ev/zincir", ChosenUse::kRead,
     nullptr, kRefused},
    {"'..' after root's link leaves the link's target", "bag-kok/../gizli", ChosenUse::kRead,
     "kok/gizli", 0},
    {"'..' after root's link, in root's folder", "bag-alt/../belge", ChosenUse::kRead, "acik/belge",
     0},
    {"'..' after her link, in root's folder that she may not read", "ev/ac/../belge",
     ChosenUse::kRead, nullptr, kRefused},
    {"root's link in her home, which she may move there, as target", "ev/kokbag", ChosenUse::kWrite,
     nullptr, kRefused},
    {"root's link in her home, as source that she may read", "ev/kokbag", ChosenUse::kRead, "acik",
     0},
    {"root's folder in her home that she may not read, as source", "ev/kokun", ChosenUse::kRead,
     nullptr, kRefused},
    {"root's folder in her home that she may not write, as target", "ev/kokun", ChosenUse::kWrite,
     "ev/kokun", 0},
    {"a folder root made in her home, as target", "ev/yedek", ChosenUse::kWrite, "ev/yedek", 0},
    {"'..' where she controls the way: she may move what it leaves, as target", "ev/../acik",
     ChosenUse::kWrite, nullptr, kRefused},
    {"root's folder in a folder everyone may change, without the sticky bit", "ortak/kok",
     ChosenUse::kRead, nullptr, kRefused},
    {"root's folder in a folder her group may change", "grup/kok", ChosenUse::kRead, nullptr,
     kRefused},
    {"root's folder in a folder with the sticky bit", "yapiskan/kok", ChosenUse::kRead,
     "yapiskan/kok", 0},
    {"her link there to root's folder beside it, as target", "yapiskan/bag", ChosenUse::kWrite,
     nullptr, kRefused},
    {"a loop of links", "dongu", ChosenUse::kRead, nullptr, ELOOP},
    {"a missing folder", "yok", ChosenUse::kRead, nullptr, ENOENT},
    {"a file", "acik/dosya", ChosenUse::kWrite, nullptr, ENOTDIR},
    {"below a file", "acik/dosya/alt", ChosenUse::kRead, nullptr, ENOTDIR},
};

TEST(ChosenFoldersTest, RootOpensNoFolderThatAnotherUserCouldNotUseHerself) {
  if (geteuid() != 0) GTEST_SKIP() << "another user's folders and links need root to be made";
  for (const PathForm form : {PathForm::kAbsolute, PathForm::kRelative}) {
    const Tree tree;
    const testing::ScopedCurrentFolder inside(tree.path());
    for (const OpenCase& c : kOpenCases) {
      SCOPED_TRACE(std::string(c.what) + ": " + Given(tree, form, c.path));
      std::error_code ec;
      const int fd = OpenChosenFolder(Given(tree, form, c.path), c.use, ec);
      EXPECT_EQ(Opened(fd, ec, tree), c.lands               ? std::string("folder ") + c.lands
                                      : c.error == kRefused ? std::string("refused")
                                                            : "error " + std::to_string(c.error));
    }
  }
}

struct CreateCase {
  const char* what;
  const char* path;  // below the tree
  const char* made;  // where the folder stands (no link on its way), or null
  int error;         // errno when nothing is made
};

const CreateCase kCreateCases[] = {
    {"in her home", "ev/yeni", "ev/yeni", 0},
    {"in a folder that root made in her home", "ev/yedek/yeni", "ev/yedek/yeni", 0},
    {"through her link to her own folder", "ev/kendi/yeni", "ev/belge/yeni", 0},
    {"through her link to root's folder", "ev/hedef/yeni", nullptr, kRefused},
    {"through root's link in her home", "ev/kokbag/yeni", nullptr, kRefused},
    {"in root's folder, with a trailing separator", "acik/yeni2/", "acik/yeni2", 0},
    {"where her folder is", "ev/belge", nullptr, EEXIST},
    {"where her link is", "ev/hedef", nullptr, EEXIST},
    {"below a missing folder", "yok/yeni", nullptr, ENOENT},
};

// A missing target folder is made, and then opened as the target, as a run
// does; where the run may not go, nothing is made.
TEST(ChosenFoldersTest, RootMakesATargetFolderOnlyWhereTheWayMayLead) {
  if (geteuid() != 0) GTEST_SKIP() << "another user's folders and links need root to be made";
  const mode_t mask = umask(0);
  umask(mask);
  for (const PathForm form : {PathForm::kAbsolute, PathForm::kRelative}) {
    const Tree tree;
    const testing::ScopedCurrentFolder inside(tree.path());
    for (const CreateCase& c : kCreateCases) {
      const std::string path = Given(tree, form, c.path);
      SCOPED_TRACE(std::string(c.what) + ": " + path);
      std::error_code ec;
      CreateChosenFolder(path, 0750, ec);
      if (!c.made) {
        if (c.error == kRefused) {
          EXPECT_EQ(ec, Error::kWayOfAnotherUser) << ec.message();
        } else {
          EXPECT_EQ(ec.value(), c.error) << ec.message();
        }
        continue;
      }
      ASSERT_FALSE(ec) << ec.message();
      struct stat st {};
      ASSERT_EQ(lstat((tree / c.made).c_str(), &st), 0);
      EXPECT_TRUE(S_ISDIR(st.st_mode));
      EXPECT_EQ(st.st_uid, 0U);
      EXPECT_EQ(st.st_mode & 07777, 0750 & ~mask);
      const int fd = OpenChosenFolder(path, ChosenUse::kWrite, ec);
      EXPECT_EQ(Opened(fd, ec, tree), std::string("folder ") + c.made);
    }
    EXPECT_FALSE(testing::Exists(tree / "acik/yeni"));
  }
}

// The errno of open() or mkdir(), or 0.
int Errno(int result) {
  return result < 0 ? errno : 0;
}

// Every case of both tables, opened and made by OpenChosenFolder and
// CreateChosenFolder and by open() and mkdir(): a line for each difference.
std::string DifferencesFromTheSystem(const Tree& tree) {
  std::string differences;
  for (const PathForm form : {PathForm::kAbsolute, PathForm::kRelative}) {
    for (const OpenCase& c : kOpenCases) {
      const std::string path = Given(tree, form, c.path);
      std::error_code ec;
      const int ours = OpenChosenFolder(path, c.use, ec);
      const std::string got = ours < 0 ? "error " + std::to_string(ec.value()) : "opened";
      const int theirs = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      const std::string expected = theirs < 0 ? "error " + std::to_string(errno) : "opened";
      struct stat a {};
      struct stat b {};
      const bool same = ours < 0 || theirs < 0 ||
                        (fstat(ours, &a) == 0 && fstat(theirs, &b) == 0 && a.st_dev == b.st_dev &&
                         a.st_ino == b.st_ino);
      if (ours >= 0) close(ours);
      if (theirs >= 0) close(theirs);
      if (got != expected || !same) {
        differences += path + ": " + got + " (another folder: " + (same ? "no" : "yes") +
                       "), open() " + expected + "\n";
      }
    }
    for (const CreateCase& c : kCreateCases) {
      const std::string path = Given(tree, form, c.path);
      std::error_code ec;
      CreateChosenFolder(path, 0750, ec);
      if (!ec) rmdir(path.c_str());
      const int expected = Errno(mkdir(path.c_str(), 0750));
      if (expected == 0) rmdir(path.c_str());
      if (ec.value() != expected) {
        differences += path + ": made with error " + std::to_string(ec.value()) + ", mkdir() " +
                       std::to_string(expected) + "\n";
      }
    }
  }
  return differences;
}

// Runs `work` as nobody in a child process and returns what it wrote.
template <typename Work>
std::string AsNobody(Work work) {
  int channel[2];
  if (pipe(channel) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
    const std::string report = work();
    const bool written =
        write(channel[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
    _exit(written ? 0 : 4);
  }
  close(channel[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) {
    report.append(buffer, static_cast<std::size_t>(got));
  }
  close(channel[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    report += "the child ended with status " + std::to_string(status) + "\n";
  }
  return report;
}

TEST(ChosenFoldersTest, AnyoneButRootOpensAndMakesThemAsTheSystemDoes) {
  const Tree tree;
  const testing::ScopedCurrentFolder inside(tree.path());
  const auto differences = [&] { return DifferencesFromTheSystem(tree); };
  EXPECT_EQ(geteuid() == 0 ? AsNobody(differences) : differences(), "");
}

}  // namespace
}  // namespace velunar::platform
