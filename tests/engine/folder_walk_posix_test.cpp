// The walk through the source tree on real folders: what only POSIX systems
// have (links, FIFOs, sockets, names ending in a blank, trees deeper than
// the path length limit, built one folder at a time).
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "platform/errors.h"
#include "platform/file_system_posix.h"
#include "tests/engine/walk_fixture.h"

namespace velunar::engine {
namespace {

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Sets the umask for the length of a test.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : before_(umask(mask)) {}
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;
  ~ScopedUmask() { umask(before_); }

 private:
  mode_t before_;
};

// A copy gets the source's permission bits less the umask, as cp gives
// them: a private folder stays private. No set-user-ID, set-group-ID or
// sticky bit is ever carried, and a folder that its owner may not write is
// still filled, then given its bits.
TEST_F(WalkTest, CopiesTakeTheSourcesPermissionBitsLessTheUmask) {
  const ScopedUmask mask(022);
  struct Case {
    mode_t folder, file;
    mode_t copied_folder, copied_file;
  } cases[] = {{0700, 0600, 0700, 0600},
               {0755, 0644, 0755, 0644},
               {0777, 0666, 0755, 0644},
               {01777, 04755, 0755, 0755},
               {0555, 02444, 0555, 0444}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::oct << c.folder << " " << c.file);
    TempFolder case_dir;
    StartCase(case_dir);
    MakeFolder(src + "alt");
    WriteFile(src + "alt/f", "f");
    ASSERT_EQ(chmod((src + "alt/f").c_str(), c.file), 0);
    ASSERT_EQ(chmod((src + "alt").c_str(), c.folder), 0);
    list.lines.clear();
    EXPECT_EQ(Copy(&list), 1);
    EXPECT_EQ(list.lines, Lines{lines::Copied(src + "alt/f")});
    EXPECT_EQ(ModeOf(dst + "alt"), c.copied_folder);
    EXPECT_EQ(ModeOf(dst + "alt/f"), c.copied_file);
    EXPECT_EQ(ReadFile(dst + "alt/f"), "f");
    ASSERT_EQ(chmod((src + "alt").c_str(), 0755), 0);
    ASSERT_EQ(chmod((dst + "alt").c_str(), 0755), 0);
  }
}

// A bind mount of a folder inside the source is that folder under another
// path: the walk knows the target by its identity, so it neither counts
// nor enters it (else every run would nest a copy of the source in itself).
TEST_F(WalkTest, TargetThatIsABindMountOfAFolderInsideTheSourceIsSkipped) {
  if (geteuid() != 0) GTEST_SKIP() << "a bind mount needs root";
  WriteFile(src + "a", "a");
  MakeFolder(src + "yedek");
  const std::string mounted = dir / "bağlama/";
  MakeFolder(mounted);
  const auto run = [&] {
    // In a mount namespace of its own, so that the mount ends with the child.
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount((src + "yedek").c_str(), mounted.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      _exit(3);
    }
    engine.RunCopy(src, mounted, {.progress = &progress, .status = &list});
    const bool counted_once = progress.max == 1 && progress.value == 1;
    _exit(counted_once && ListTree(src + "yedek/") == "a\n" ? 0 : 1);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

// Run by root, a chosen folder that another user turned into a link leads
// nowhere she could not go herself: a source link of hers into a folder
// only root may read, and a target link of hers into a folder only root
// may write, end the run with the reason, and nothing is copied.
TEST_F(WalkTest, RootRunsAreNotLedThroughAnotherUsersLinks) {
  if (geteuid() != 0) GTEST_SKIP() << "another user's links need root to be made";
  const std::string home = dir / "ev/";
  const std::string secret = dir / "gizli/";
  MakeFolder(home);
  MakeFolder(secret);
  WriteFile(secret + "parola", "gizli");
  ASSERT_EQ(chmod(secret.c_str(), 0700), 0);
  ASSERT_EQ(chown(home.c_str(), 65534, 65534), 0);
  std::filesystem::create_symlink(secret, home + "Belgeler");
  std::filesystem::create_symlink(secret, home + "yedek");
  ASSERT_EQ(lchown((home + "Belgeler").c_str(), 65534, 65534), 0);
  ASSERT_EQ(lchown((home + "yedek").c_str(), 65534, 65534), 0);
  WriteFile(src + "mektup", "onun metni");
  struct Case {
    std::string source, target, refused;
  } cases[] = {{home + "Belgeler/", dst, home + "Belgeler/"},
               {src, home + "yedek/", home + "yedek/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refused);
    try {
      engine.RunCopy(c.source, c.target, {.status = &list});
      ADD_FAILURE() << "the run went on";
    } catch (const CopyError& error) {
      EXPECT_EQ(error.code(), platform::Error::kWayOfAnotherUser);
      EXPECT_EQ(error.path(), c.refused);
    }
  }
  EXPECT_FALSE(Exists(dst + "parola"));
  EXPECT_FALSE(Exists(secret + "mektup"));
}

// A replaced file does not keep the old file's bits: a set-user-ID file in
// the target, replaced with newer content, is no longer set-user-ID.
TEST_F(WalkTest, AReplacedFileTakesTheSourcesBitsNotTheOldOnes) {
  const ScopedUmask mask(022);
  MakeFolder(dst);
  WriteFile(dst + "prog", "old");
  SetModified(dst + "prog", 1000);
  ASSERT_EQ(chmod((dst + "prog").c_str(), 04755), 0);
  WriteFile(src + "prog", "new");
  SetModified(src + "prog", 2000);
  ASSERT_EQ(chmod((src + "prog").c_str(), 0640), 0);
  EXPECT_EQ(Copy(&list), 1);
  EXPECT_EQ(ReadFile(dst + "prog"), "new");
  EXPECT_EQ(ModeOf(dst + "prog"), 0640U);
}

// Where the file system has no unnamed files, the copy has a hidden name
// while it is written: it has its final bits from its first moment, never
// more.
TEST(CopyPermissionsTest, APendingCopyIsNeverMoreOpenThanTheCopy) {
  const ScopedUmask mask(022);
  TempFolder dir;
  const std::string src = dir / "s/";
  const std::string dst = dir / "t/";
  MakeFolder(src);
  MakeFolder(dst);
  WriteFile(src + "gizli", "gizli");
  ASSERT_EQ(chmod((src + "gizli").c_str(), 0600), 0);
  const auto named = platform::MakePosixFileSystem({.unnamed_files = false});
  testing::RecordingFileSystem fs(*named);
  std::vector<mode_t> pending;
  fs.before = [&](std::string_view operation, const std::string&) {
    if (operation != "CommitPendingAt") return;
    for (const auto& entry : std::filesystem::directory_iterator(dst)) {
      if (entry.path().filename().string().front() == '.') pending.push_back(ModeOf(entry.path()));
    }
  };
  CopyEngine engine(fs);
  EXPECT_EQ(engine.WalkFolderTree(0, src, dst), 1);
  EXPECT_EQ(pending, std::vector<mode_t>{0600});
  EXPECT_EQ(ModeOf(dst + "gizli"), 0600U);
}

TEST_F(WalkTest, HiddenAndSystemEntriesAreNeitherCountedNorEntered) {
  MakeFolder(src + ".gizli");
  WriteFile(src + ".gizli/x", "x");
  WriteFile(src + ".profile", "p");
  WriteFile(src + "görünür dosya.txt", "v");
  MakeFolder(src + "alt");
  ASSERT_EQ(mkfifo((src + "fifo").c_str(), 0644), 0);
  std::filesystem::create_symlink(src, src + "alt/döngü");                  // a link cycle
  std::filesystem::create_symlink("/etc", src + "dış");                     // a foreign tree
  std::filesystem::create_symlink(src + "görünür dosya.txt", src + "bağ");  // a file link
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string sock_path = src + "soket";
  if (sock_path.size() < sizeof address.sun_path) {
    sock_path.copy(address.sun_path, sock_path.size());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }

  EXPECT_EQ(engine.CountTreeFiles(src), 1);
  EXPECT_EQ(Copy(&list), 1);
  close(sock);
  EXPECT_EQ(ListTree(dst), "alt/\ngörünür dosya.txt\n");
  EXPECT_EQ(testing::ListHidden(dst), "");
}

// On this system a folder's name may end in a blank; it is a folder of its
// own, not the one without the blank.
TEST_F(WalkTest, FolderNamesEndingInABlankKeepTheirBlank) {
  MakeFolder(src + "Alt");
  WriteFile(src + "Alt/düz", "1");
  MakeFolder(src + "Alt ");
  WriteFile(src + "Alt /boşluklu", "2");
  EXPECT_EQ(Copy(&list), 2);
  EXPECT_EQ(ListTree(dst), "Alt /\nAlt /boşluklu\nAlt/\nAlt/düz\n");
  EXPECT_FALSE(engine.CopyCancelled());
}

// A link inside the target tree is not followed: the mirror never writes
// outside its target.
TEST_F(WalkTest, LinkInsideTheTargetTreeIsNotFollowed) {
  MakeFolder(src + "Alt");
  WriteFile(src + "Alt/f", "f");
  MakeFolder(dst);
  MakeFolder(dir / "dışarı");
  std::filesystem::create_symlink(dir / "dışarı", dst + "Alt");
  EXPECT_EQ(Copy(&list), 1);
  EXPECT_EQ(list.lines, Lines{lines::NotMade(src + "Alt/")});
  EXPECT_EQ(ListTree(dir / "dışarı"), "");
}

// A sub-folder that becomes a link after its parent was listed is not
// entered either.
TEST_F(WalkTest, SubFolderSwappedForALinkIsNotEntered) {
  MakeFolder(src + "a");
  MakeFolder(src + "b");
  MakeFolder(dir / "yabancı");
  WriteFile(dir / "yabancı/gizli-veri", "x");
  fs.before = [&](std::string_view operation, const std::string& name) {
    if (operation != "OpenFolderAt" || name != "a") return;
    std::filesystem::remove_all(src + "b");
    std::filesystem::create_symlink(dir / "yabancı", src + "b");
  };
  EXPECT_EQ(Copy(&list), 0);
  EXPECT_EQ(list.lines, Lines{lines::kSourceMissing}) << "gone as a folder";
  EXPECT_TRUE(engine.CopyCancelled());
  EXPECT_FALSE(Exists(dst + "b/gizli-veri"));
}

// Makes `levels` nested folders of one name below `root`, each reached
// from its parent, with the file "f" at the bottom; returns the joined
// path of the bottom folder below `root`.
std::string MakeDeepTree(const std::string& root, int levels, const std::string& name) {
  int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
  std::string below;
  for (int i = 0; i < levels && fd >= 0; ++i) {
    mkdirat(fd, name.c_str(), 0755);
    const int sub = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
    close(fd);
    fd = sub;
    below += name + "/";
  }
  const int file = openat(fd, "f", O_WRONLY | O_CREAT, 0644);
  if (file < 0 || write(file, "dipte", 5) != 5) throw std::runtime_error("deep file");
  close(file);
  close(fd);
  return below;
}

// Reads a file by a path too long for the system, one folder at a time.
std::string ReadDeep(const std::string& root, const std::string& below) {
  int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
  std::size_t from = 0;
  for (std::size_t cut; (cut = below.find('/', from)) != std::string::npos; from = cut + 1) {
    const int sub = openat(fd, below.substr(from, cut - from).c_str(), O_RDONLY);
    close(fd);
    fd = sub;
  }
  const int file = openat(fd, below.substr(from).c_str(), O_RDONLY);
  close(fd);
  char buffer[64];
  const ssize_t got = file < 0 ? -1 : read(file, buffer, sizeof buffer);
  if (file >= 0) close(file);
  return got < 0 ? std::string("(unreadable)") : std::string(buffer, static_cast<std::size_t>(got));
}

// Removes a folder's content however deep it goes.
void RemoveDeep(int folder) {
  DIR* dir = fdopendir(dup(folder));
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (entry->d_type == DT_DIR) {
      const int sub = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY);
      RemoveDeep(sub);
      close(sub);
      unlinkat(folder, name.c_str(), AT_REMOVEDIR);
    } else {
      unlinkat(folder, name.c_str(), 0);
    }
  }
  closedir(dir);
}

// A tree deeper than the system's path length limit is mirrored whole: every
// folder is reached from its parent, so no path is ever handed to the system.
TEST_F(WalkTest, TreeDeeperThanThePathLimitIsMirrored) {
  const std::string below = MakeDeepTree(src, 80, std::string(60, 'k'));
  ASSERT_GT((src + below).size(), 4096U);
  engine.RunCopy(src, dst, {.progress = &progress, .status = &list});
  EXPECT_EQ(list.lines, (Lines{lines::kPreparing, lines::kStarted, "",
                               lines::Copied(src + below + "f"), "", lines::kCompleted}));
  EXPECT_EQ(ReadDeep(dst, below + "f"), "dipte");
  for (const std::string& root : {src, dst}) {
    const int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
    RemoveDeep(fd);
    close(fd);
  }
}

}  // namespace
}  // namespace velunar::engine
